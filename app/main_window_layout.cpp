// The main window's controls and where they stand.
#include "app/main_window.h"

#include "app/status_panels.h"
#include "app/strip_view.h"
#include "capture/channel_group.h"
#include "display/diagram_view.h"
#include "display/scale_table.h"
#include "ui/fonts.h"
#include "ui/status_light.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor kSerialLit(0, 255, 255);
const QColor kSerialNotLit(0, 64, 128);
const QColor kMessageLineBackground(0, 0, 100);
// Used by eventFilter with the left offset of 7: a 746-pixel strip gives 746 - 7 - 35 = 704, the
// width buildControlStrip gives the line at first.
constexpr int kMessageLineRightMargin = 35; // 746-pixel strip, line ends at x 711

QFrame* sunkenPanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    return panel;
}

QWidget* blackBox(QWidget* parent, const char* name) {
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    // A plain child widget does not paint its palette's window colour unless this is set; without
    // it the black would not show.
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, Qt::black);
    box->setPalette(p);
    return box;
}
} // namespace

// The place is relative to the parent, which owns the button; the returned pointer is only for
// reaching it later.
QPushButton* TFrmMain::makeButton(QWidget* parent, const char* name, const QString& caption,
                                  QRect place, bool enabled) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setEnabled(enabled);
    return button;
}

void TFrmMain::buildLayout() {
    setWindowTitle(QString::fromLatin1(kTitle));
    setFont(ui::verdanaFont());
    setMinimumSize(800, 629);
    resize(886, 644);

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel_Cabecera = new QFrame(central);
    Panel_Cabecera->setObjectName(QStringLiteral("Panel_Cabecera"));
    Panel_Cabecera->setFixedHeight(37);
    buildHeader(Panel_Cabecera);
    outer->addWidget(Panel_Cabecera);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    // The only stretched row: the header has a fixed height and the status bar no stretch factor,
    // so extra height goes to the tools and the diagram.
    outer->addLayout(middle, 1);

    auto* tools = new QFrame(central);
    tools->setObjectName(QStringLiteral("Panel_Herramientas"));
    tools->setFixedWidth(140);
    buildToolPanel(tools);
    middle->addWidget(tools);

    auto* display = new QWidget(central);
    display->setObjectName(QStringLiteral("Panel_Visualizacion"));
    auto* displayLayout = new QVBoxLayout(display);
    displayLayout->setContentsMargins(0, 0, 0, 0);
    displayLayout->setSpacing(0);
    // Takes the width the 140-pixel tool panel leaves: 746 at the starting size of 886, the figure
    // the message line's margin is based on.
    middle->addWidget(display, 1);

    Panel_Control_Visor = new QFrame(display);
    Panel_Control_Visor->setObjectName(QStringLiteral("Panel_Control_Visor"));
    Panel_Control_Visor->setFixedHeight(83);
    // eventFilter uses LblMsg, which the next call creates, so nothing may deliver a resize of the
    // strip between these two lines.
    Panel_Control_Visor->installEventFilter(this);
    buildControlStrip(Panel_Control_Visor);
    displayLayout->addWidget(Panel_Control_Visor);

    Panel_Visor = new QWidget(display);
    Panel_Visor->setObjectName(QStringLiteral("Panel_Visor"));
    auto* viewer = new QHBoxLayout(Panel_Visor);
    viewer->setContentsMargins(0, 0, 0, 0);
    viewer->setSpacing(0);
    // The strip view stands in this box at its own coordinates, without a layout. The box is 31
    // pixels wide and clips whatever is wider.
    QWidget* scala = blackBox(Panel_Visor, "ABackground_scala");
    scala->setFixedWidth(31);
    Image_signals = new StripView(scala);
    Image_signals->move(0, 0);
    viewer->addWidget(scala);
    Image_scope = new display::DiagramView(Panel_Visor);
    Image_scope->setObjectName(QStringLiteral("ABackground_image"));
    // The label is made by the view; this member is just a second way to reach it.
    LblEscala = Image_scope->scaleLabel();
    viewer->addWidget(Image_scope, 1);
    displayLayout->addWidget(Panel_Visor, 1);

    StatusBar = new StatusPanels(central);
    outer->addWidget(StatusBar);

    buildMenu();
}

void TFrmMain::buildHeader(QWidget* header) {
    auto* sonda = new QLabel(QStringLiteral("Sonda"), header);
    sonda->setFont(ui::verdanaFont(11, true));
    sonda->move(14, 12);
    // The closing argument is the starting state: before a connection only this button and the
    // settings button can be pressed, while the others in the header start disabled.
    BtnConecta =
        makeButton(header, "BtnConecta", QStringLiteral("Conectar"), {68, 8, 82, 20}, true);
    BtnConfigura =
        makeButton(header, "BtnConfigura", QStringLiteral("..."), {153, 8, 21, 20}, true);
    BtnDownload =
        makeButton(header, "BtnDownload", QStringLiteral("Descargar"), {195, 8, 105, 20}, false);
    BitBtn23 = makeButton(header, "BitBtn23", QString(), {301, 8, 105, 20}, false);
    BtnReiniciar = makeButton(header, "BtnReiniciar", QStringLiteral("Reiniciar Sonda"),
                              {406, 8, 105, 20}, false);

    // Decoration on the right edge: a sunken panel of narrow bevels.
    QFrame* dumb = sunkenPanel(header, "Panel_Dumb");
    dumb->setFixedSize(289, 37);
    // Manages only the decorative panel, kept at the right edge by the stretch. The buttons stay
    // at their fixed places whatever the width.
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addStretch(1);
    headerLayout->addWidget(dumb);
    for (int i = 0; i < 20; ++i) {
        auto* bevel = new QFrame(dumb);
        bevel->setFrameShape(QFrame::VLine);
        bevel->setFrameShadow(QFrame::Sunken);
        // With i = 19 the last bevel covers x 274 to 278 of the 289 available; a twenty-first
        // would end at 292 and be cut off.
        bevel->setGeometry(8 + i * 14, 6, 4, 25);
    }
}

void TFrmMain::buildToolPanel(QWidget* tools) {
    QFrame* serial = sunkenPanel(tools, "Panel_Serie");
    serial->setGeometry(7, 11, 125, 13);
    // target is the address of the member pointer, so that the loop can create a lamp and store it
    // in the right member. Object name, position and hint travel in the same row, and the order of
    // the rows does not matter.
    struct Light {
        ui::StatusLight** target;
        const char* name;
        int x;
        const char* hint;
    };
    const Light lights[] = {
        {&ApdStatusLight_Serie_Connected, "ApdStatusLight_Serie_Connected", 25,
         "Conectado a Puerto Serie COMx"},
        {&ApdStatusLight_Serie_CTS, "ApdStatusLight_Serie_CTS", 47, "CTS"},
        {&ApdStatusLight_Serie_RX, "ApdStatusLight_Serie_RX", 68, "RX"},
        {&ApdStatusLight_Serie_TX, "ApdStatusLight_Serie_TX", 89, "TX"},
    };
    for (const Light& light : lights) {
        auto* lamp = new ui::StatusLight(kSerialLit, kSerialNotLit, serial);
        lamp->setObjectName(QString::fromLatin1(light.name));
        lamp->setToolTip(QString::fromLatin1(light.hint));
        // Relative to the sunken panel: the last lamp ends at 89 + 8 = 97 of its 125 pixels.
        lamp->setGeometry(light.x, 3, 8, 7);
        *light.target = lamp;
    }

    // Tops of the groups inside the tool panel, indexed by channel number. A larger ChannelCount
    // would leave zeros here and pile the extra groups at the top.
    const int tops[capture::ChannelCount] = {59, 201, 344};
    for (int n = 0; n < capture::ChannelCount; ++n) {
        auto* group = new capture::ChannelGroup(n, tools);
        group->move(7, tops[n]);
        ChannelGroups[n] = group;
        // The group sends its own channel number with the action, so one handler serves all the
        // groups.
        connect(group, &capture::ChannelGroup::actionClicked, this,
                [this](int channel, capture::ChannelAction action, bool checked) {
                    // Captures the slot's parameters by reference, which holds only as long as
                    // guarded runs the handler before it returns.
                    guarded([&] { channelClick(channel, action, checked); });
                });
    }

    BtnUploadConf = makeButton(tools, "BtnUploadConf", QStringLiteral("Enviar Conf."),
                               {12, 488, 115, 20}, false);
    BtnDownloadConf = makeButton(tools, "BtnDownloadConf", QStringLiteral("Descargar Conf."),
                                 {12, 511, 115, 20}, false);
}

void TFrmMain::buildControlStrip(QWidget* strip) {
    Button1 = makeButton(strip, "Button1", QString(), {7, 33, 14, 22}, true);
    auto* label6 = new QLabel(QStringLiteral("t / Div."), strip);
    label6->setObjectName(QStringLiteral("Label6"));
    label6->move(25, 16);

    SelEscala = new QComboBox(strip);
    SelEscala->setObjectName(QStringLiteral("SelEscala"));
    SelEscala->setGeometry(23, 34, 69, 21);
    SelEscala->setMaxVisibleItems(12);
    // The entries are added in table order, so an index in the list is also the scale's index;
    // SelEscalaChange passes currentIndex() on under that assumption. Sorting or inserting entries
    // here would select wrong scales.
    for (int i = 0; i < display::kScaleCount; ++i) {
        const std::string_view text = display::ScaleAt(i)->text;
        // A string_view need not end in a zero byte, so the length is passed along with the data.
        SelEscala->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    // Qt selects the first entry as soon as it is added to an empty list; -1 undoes that, so the
    // window starts with no scale chosen.
    SelEscala->setCurrentIndex(-1);

    const auto readout = [strip](const char* name, int y) {
        // The box shows its own name until the first mouse move over the diagram replaces the
        // text.
        auto* edit = new QLineEdit(QString::fromLatin1(name), strip);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(97, y, 78, 21);
        edit->setReadOnly(true);
        // Keeps the read-only box out of the tab order and from taking the focus on a click.
        edit->setFocusPolicy(Qt::NoFocus);
        return edit;
    };
    vuS = readout("vuS", 12);
    vmS = readout("vmS", 34);

    // Created before the buttons it surrounds: later siblings stack above earlier ones, so a frame
    // made after them would cover them and take their clicks.
    auto* bevel = new QFrame(strip);
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(181, 7, 530, 51);

    BtnGuardar =
        makeButton(strip, "BtnGuardar", QStringLiteral("Guardar"), {185, 12, 87, 20}, false);
    BtnRecuperar =
        makeButton(strip, "BtnRecuperar", QStringLiteral("Recuperar"), {185, 34, 87, 20}, false);
    BitBtn18 = makeButton(strip, "BitBtn18", QString(), {277, 12, 87, 20}, false);
    BitBtn19 = makeButton(strip, "BitBtn19", QString(), {277, 34, 87, 20}, false);
    BtnRedibujar =
        makeButton(strip, "BtnRedibujar", QStringLiteral("Redibujar"), {369, 12, 87, 20}, false);
    // Shares a column with its small neighbour: 63 and 25 pixels with one of overlap fill x 369 to
    // 456, the width of the button above. The event buttons at 553 and 615 are split the same way.
    BtnMedir = makeButton(strip, "BtnMedir", QStringLiteral("Medir"), {369, 34, 63, 20}, true);
    BtnMedirOff = makeButton(strip, "BtnMedirOff", QStringLiteral("x"), {431, 34, 25, 20}, false);
    BtnCopy = makeButton(strip, "BtnCopy", QStringLiteral("Copiar"), {461, 11, 87, 20}, false);
    BtnVerValores =
        makeButton(strip, "BtnVerValores", QStringLiteral("Ver Valores"), {461, 34, 87, 20}, false);
    BtnEditData =
        makeButton(strip, "BtnEditData", QStringLiteral("Editar Datos"), {553, 12, 87, 20}, false);
    BtnVerMensajes =
        makeButton(strip, "BtnVerMensajes", QStringLiteral("Eventos"), {553, 34, 63, 20}, true);
    BtnVerMensajesU =
        makeButton(strip, "BtnVerMensajesU", QStringLiteral("u"), {615, 34, 25, 20}, true);

    LblMsg = new QLabel(strip);
    LblMsg->setObjectName(QStringLiteral("LblMsg"));
    // Spans x 7 to 711, in line with the right edge of the frame above (181 + 530). eventFilter
    // changes the width later and keeps the height.
    LblMsg->setGeometry(7, 61, 704, 16);
    LblMsg->setFont(ui::verdanaFont());
    LblMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Needed for the background colour set below; a label does not fill its background by default.
    LblMsg->setAutoFillBackground(true);
    QPalette p = LblMsg->palette();
    p.setColor(QPalette::Window, kMessageLineBackground);
    p.setColor(QPalette::WindowText, Qt::white);
    LblMsg->setPalette(p);
}

void TFrmMain::buildMenu() {
    QMenu* sistema = menuBar()->addMenu(QStringLiteral("&Sistema"));
    QAction* salir = sistema->addAction(QStringLiteral("&Salir"));
    salir->setObjectName(QStringLiteral("OpSalir"));
    connect(salir, &QAction::triggered, this, [this] { guarded([this] { OpSalirClick(); }); });
    menuBar()->addMenu(QStringLiteral("Preferencias"));
    QMenu* ayuda = menuBar()->addMenu(QStringLiteral("&Ayuda"));
    ayuda->addAction(QStringLiteral("&Temas de Ayuda"));
    ayuda->addAction(QStringLiteral("Créditos del programa"));
}

// Receives the strip's events because buildLayout installed this window as its filter. The message
// line is in no layout, so nothing else would resize it. A strip of 900 pixels gives a line of 900
// - 7 - 35 = 858; below 42 the difference would be negative, so it is held at 0.
bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_Control_Visor && event->type() == QEvent::Resize) {
        // The message line widens and narrows with the window.
        LblMsg->resize(std::max(0, Panel_Control_Visor->width() - 7 - kMessageLineRightMargin),
                       LblMsg->height());
    }
    // The event is passed on, not swallowed, so the strip still handles its own resize.
    return QMainWindow::eventFilter(watched, event);
}
