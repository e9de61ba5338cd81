#include "app/diagram_panel.h"

#include "app/log/event_log.h"
#include "app/strip_view.h"
#include "capture/channel_icons.h"
#include "display/background_files.h"
#include "display/diagram_geometry.h"
#include "display/diagram_renderer.h"
#include "display/diagram_view.h"
#include "display/readouts.h"
#include "display/redraw_log.h"
#include "display/scale_table.h"
#include "display/zoom.h"
#include "reports/pulse_text.h"
#include "ui/bitmap_files.h"
#include "ui/fonts.h"
#include "ui/guarded.h"
#include "ui/placed_controls.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QColor kMessageLineBackground(0, 0, 100);
constexpr int kMessageLineRightMargin = 35; // 746-pixel strip, line ends at x 711
constexpr int kPointerOnStripPanel = 4;
constexpr int kPointerOnDiagramPanel = 5;
// What a line edit keeps clear on each side of its text, inside its contents rectangle.
constexpr int kLineEditTextMargin = 2;

QWidget* blackBox(QWidget* parent, const char* name) {
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, Qt::black);
    box->setPalette(p);
    return box;
}

// A readout longer than its field shows its beginning there and its whole text in the tooltip.
void showReadout(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->setCursorPosition(0);
    QStyleOptionFrame frame;
    frame.initFrom(field);
    frame.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field);
    const int room =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &frame, field).width() -
        2 * kLineEditTextMargin;
    field->setToolTip(field->fontMetrics().horizontalAdvance(text) <= room ? QString() : text);
}

QColor toQColor(const display::Rgb& c) {
    return QColor(c.r, c.g, c.b);
}
} // namespace

DiagramPanel::DiagramPanel(const capture::TChannels& channels, QWidget* parent)
    : QWidget(parent), m_channels(channels) {
    setObjectName(QStringLiteral("Panel_Visualizacion"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_strip = new QFrame(this);
    m_strip->setObjectName(QStringLiteral("Panel_Control_Visor"));
    m_strip->setFixedHeight(83);
    m_strip->installEventFilter(this);
    buildControlStrip(m_strip);
    layout->addWidget(m_strip);

    auto* viewer = new QWidget(this);
    viewer->setObjectName(QStringLiteral("Panel_Visor"));
    buildViewer(viewer);
    layout->addWidget(viewer, 1);

    wire();
}

void DiagramPanel::buildControlStrip(QWidget* strip) {
    ui::placedButton(strip, "Button1", QString(), {7, 33, 14, 22});
    auto* label6 = new QLabel(QStringLiteral("t / Div."), strip);
    label6->setObjectName(QStringLiteral("Label6"));
    label6->move(25, 16);

    m_selEscala = new QComboBox(strip);
    m_selEscala->setObjectName(QStringLiteral("SelEscala"));
    m_selEscala->setGeometry(23, 34, 69, 21);
    m_selEscala->setMaxVisibleItems(12);
    for (int i = 0; i < display::kScaleCount; ++i) {
        const std::string_view text = display::scaleAt(i)->text;
        m_selEscala->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    m_selEscala->setCurrentIndex(-1);

    const auto readout = [strip](const char* name, int y) {
        auto* edit = new QLineEdit(QString::fromLatin1(name), strip);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(97, y, 78, 21);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        return edit;
    };
    m_vuS = readout("vuS", 12);
    m_vmS = readout("vmS", 34);

    auto* bevel = new QFrame(strip);
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(181, 7, 530, 51);

    m_btnGuardar =
        ui::placedButton(strip, "BtnGuardar", QStringLiteral("Guardar"), {185, 12, 87, 20}, false);
    m_btnRecuperar =
        ui::placedButton(strip, "BtnRecuperar", QStringLiteral("Recuperar"), {185, 34, 87, 20});
    ui::placedButton(strip, "BitBtn18", QString(), {277, 12, 87, 20}, false);
    ui::placedButton(strip, "BitBtn19", QString(), {277, 34, 87, 20}, false);
    m_btnRedibujar = ui::placedButton(strip, "BtnRedibujar", QStringLiteral("Redibujar"),
                                      {369, 12, 87, 20}, false);
    m_btnMedir = ui::placedButton(strip, "BtnMedir", QStringLiteral("Medir"), {369, 34, 63, 20});
    m_btnMedirOff =
        ui::placedButton(strip, "BtnMedirOff", QStringLiteral("x"), {431, 34, 25, 20}, false);
    m_btnCopy =
        ui::placedButton(strip, "BtnCopy", QStringLiteral("Copiar"), {461, 11, 87, 20}, false);
    m_btnVerValores = ui::placedButton(strip, "BtnVerValores", QStringLiteral("Ver Valores"),
                                       {461, 34, 87, 20}, false);
    m_btnEditData = ui::placedButton(strip, "BtnEditData", QStringLiteral("Editar Datos"),
                                     {553, 12, 87, 20}, false);
    m_btnVerMensajes =
        ui::placedButton(strip, "BtnVerMensajes", QStringLiteral("Eventos"), {553, 34, 63, 20});
    m_btnVerMensajesU =
        ui::placedButton(strip, "BtnVerMensajesU", QStringLiteral("u"), {615, 34, 25, 20});

    m_lblMsg = new QLabel(strip);
    m_lblMsg->setObjectName(QStringLiteral("LblMsg"));
    m_lblMsg->setGeometry(7, 61, 704, 16);
    m_lblMsg->setFont(ui::verdanaFont());
    m_lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lblMsg->setAutoFillBackground(true);
    QPalette p = m_lblMsg->palette();
    p.setColor(QPalette::Window, kMessageLineBackground);
    p.setColor(QPalette::WindowText, Qt::white);
    m_lblMsg->setPalette(p);
}

void DiagramPanel::buildViewer(QWidget* viewer) {
    auto* layout = new QHBoxLayout(viewer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget* scala = blackBox(viewer, "ABackground_scala");
    scala->setFixedWidth(31);
    m_imageSignals = new StripView(scala);
    m_imageSignals->move(0, 0);
    layout->addWidget(scala);
    m_imageScope = new display::DiagramView(viewer);
    m_imageScope->setObjectName(QStringLiteral("ABackground_image"));
    layout->addWidget(m_imageScope, 1);
}

void DiagramPanel::wire() {
    connect(m_selEscala, &QComboBox::currentIndexChanged, this,
            [this] { ui::guarded(window(), [this] { SelEscalaChange(); }); });
    connect(m_imageScope, &display::DiagramView::mouseMoved, this,
            [this](int x, int y) { Image_scopeMouseMove(x, y); });
    connect(m_imageScope, &display::DiagramView::mouseReleased, this,
            [this](Qt::MouseButton, int x, int y) {
                ui::guarded(window(), [&] { Image_scopeMouseUp(x, y); });
            });
    connect(m_imageScope, &display::DiagramView::zoomRequested, this,
            [this](int steps, int x) { ui::guarded(window(), [&] { zoom(steps, x); }); });
    m_imageScope->setPointerTip([this](int x, int y) { return pulseTip(x, y); });
    connect(m_imageScope, &display::DiagramView::copyRequested, this,
            [this] { ui::guarded(window(), [this] { BtnCopyClick(); }); });
    connect(m_imageScope, &display::DiagramView::widthLimited, this,
            [this](qint64 logical, qint64 scrollable) {
                emit logged(QStringLiteral("Cronograma de %1 píxeles de ancho: el desplazamiento "
                                           "llega sólo hasta el píxel %2")
                                .arg(logical)
                                .arg(scrollable),
                            EventLog::kWhite);
            });
    connect(m_imageSignals, &StripView::mouseMoved, this,
            [this](int x, int y) { Image_signalsMouseMove(x, y); });
    ui::onClick(m_btnRedibujar, this, &DiagramPanel::BtnRedibujarClick);
    ui::onClick(m_btnMedir, this, &DiagramPanel::BtnMedirClick);
    ui::onClick(m_btnMedirOff, this, &DiagramPanel::BtnMedirOffClick);
    ui::onClick(m_btnCopy, this, &DiagramPanel::BtnCopyClick);
    connect(m_btnVerValores, &QPushButton::clicked, this, &DiagramPanel::verValoresClicked);
    connect(m_btnEditData, &QPushButton::clicked, this, &DiagramPanel::editDataClicked);
    connect(m_btnVerMensajes, &QPushButton::clicked, this, &DiagramPanel::verMensajesClicked);
    connect(m_btnVerMensajesU, &QPushButton::clicked, this, &DiagramPanel::verMensajesUClicked);
}

bool DiagramPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_strip && event->type() == QEvent::Resize) {
        // The message line widens and narrows with the window.
        m_lblMsg->resize(std::max(0, m_strip->width() - 7 - kMessageLineRightMargin),
                         m_lblMsg->height());
    }
    return QWidget::eventFilter(watched, event);
}

int DiagramPanel::scaleIndex() const {
    return m_selEscala->currentIndex();
}

void DiagramPanel::selectScale(int index) {
    m_selEscala->setCurrentIndex(index);
    SelEscalaChange();
}

void DiagramPanel::enableCaptureButtons() {
    for (QPushButton* button : {m_btnRedibujar, m_btnCopy, m_btnVerValores, m_btnEditData}) {
        button->setEnabled(true);
    }
}

void DiagramPanel::SelEscalaChange() {
    m_imageScope->setScaleText(m_selEscala->currentText());
    m_usPerPixel = display::usPerPixelAfterSelection(m_selEscala->currentIndex(), m_usPerPixel);
}

void DiagramPanel::LoadBackgroundImages() {
    m_imageSignals->setPicture(ui::loadBitmap(QString::fromLatin1(display::kScaleStripFile)));
    DrawChannelIcons();
    m_imageScope->setBackground(ui::loadBitmap(QString::fromLatin1(display::kBackgroundFile)));
    m_imageScope->setTile(ui::loadBitmap(QString::fromLatin1(display::kTileFile)));
}

void DiagramPanel::DrawChannelIcons() {
    // Repaint also when a missing icon stops the pass: the stamps before it stand.
    struct Repaint {
        StripView* view;
        ~Repaint() { view->pictureChanged(); }
    } repaint{m_imageSignals};
    capture::DrawChannelIcons(m_imageSignals->picture(), m_channels);
}

void DiagramPanel::BtnRedibujarClick() {
    redraw(std::nullopt);
}

void DiagramPanel::redraw(const std::optional<ZoomAnchor>& anchor) {
    if (m_usPerPixel <= 0) {
        // Without a scale there is no pixel for any time; say so instead of drawing.
        emit logged(QStringLiteral("Redibujar : no hay escala t/Div. seleccionada"),
                    EventLog::kRed);
        return;
    }
    m_redrawing = true;
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{m_redrawing};
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct CursorBack {
            ~CursorBack() { QApplication::restoreOverrideCursor(); }
        } cursorBack;
        LoadBackgroundImages();
        std::optional<display::DiagramGeometry> picture =
            display::buildDiagram(m_channels, m_usPerPixel, m_imageScope->scene().pictureSize());
        if (picture) {
            m_imageScope->setDiagram(std::move(*picture));
            m_drawn = display::drawnTraces(m_channels, m_usPerPixel);
        }
        if (anchor) {
            m_imageScope->setScrollX(display::anchoredScroll(anchor->usPerPixel, m_usPerPixel,
                                                             anchor->x, anchor->scroll,
                                                             m_imageScope->maxScrollX()));
        }
        m_imageScope->repaintNow();
    }
    QCoreApplication::processEvents();
    emit logged(
        QString::fromStdString(display::redrawLogText(
            EventLog::now().toStdString(), m_selEscala->currentText().toStdString(), m_usPerPixel)),
        EventLog::kWhite);
}

const display::DrawnTraces* DiagramPanel::drawnTraces() const {
    // A redraw that stopped after loading the background has taken the traces away.
    return m_drawn && m_imageScope->scene().drawn() ? &*m_drawn : nullptr;
}

void DiagramPanel::zoom(int steps, int x) {
    // A zoom asked for while a redraw lets the queued events run is dropped, so each redraw's
    // log line names its own scale.
    const display::DrawnTraces* drawn = drawnTraces();
    if (drawn == nullptr || m_redrawing) {
        return;
    }
    const std::optional<int> drawnIndex = display::scaleIndexOf(drawn->usPerPixel);
    if (!drawnIndex) {
        return;
    }
    const int index = display::zoomedScaleIndex(*drawnIndex, steps);
    if (index == *drawnIndex) {
        return;
    }
    const ZoomAnchor anchor{drawn->usPerPixel, m_imageScope->scrollX(), x};
    selectScale(index);
    redraw(anchor);
}

QString DiagramPanel::pulseTip(int x, int y) const {
    const display::DrawnTraces* drawn = drawnTraces();
    if (drawn == nullptr) {
        return {};
    }
    const std::optional<display::PointerPulse> pulse = display::pulseUnderPointer(*drawn, x, y);
    if (!pulse) {
        return {};
    }
    QStringList lines;
    for (const std::string& line : reports::PulseReadoutLines(pulse->channel, pulse->figures)) {
        lines << QString::fromStdString(line);
    }
    return lines.join(QLatin1Char('\n'));
}

void DiagramPanel::Image_signalsMouseMove(int x, int y) {
    emit statusText(kPointerOnStripPanel, QString::fromStdString(display::pointerText(x, y)));
}

void DiagramPanel::Image_scopeMouseMove(int x, int y) {
    emit statusText(kPointerOnDiagramPanel, QString::fromStdString(display::pointerText(x, y)));
    showReadout(m_vuS, QString::fromStdString(display::vuSText(x, m_usPerPixel)));
    showReadout(m_vmS, QString::fromStdString(display::vmSText(x, m_usPerPixel)));
}

void DiagramPanel::applyMeasure(const display::MeasureActions& actions) {
    if (!actions.marks.empty()) {
        m_imageScope->addMarks(actions.marks);
    }
    for (const display::LogLine& line : actions.log) {
        emit logged(QString::fromStdString(line.text), toQColor(line.color));
    }
    if (actions.medirOffEnabled) {
        m_btnMedirOff->setEnabled(*actions.medirOffEnabled);
    }
}

void DiagramPanel::BtnMedirClick() {
    applyMeasure(m_measure.BtnMedirClick());
}

void DiagramPanel::BtnMedirOffClick() {
    applyMeasure(m_measure.BtnMedirOffClick());
}

void DiagramPanel::Image_scopeMouseUp(int x, int y) {
    applyMeasure(m_measure.Image_scopeMouseUp(x, y, m_usPerPixel));
}

void DiagramPanel::BtnCopyClick() {
    const display::PictureCopy copy =
        display::renderPictureCopy(m_imageScope->scene(), m_imageScope->visibleRect());
    QApplication::clipboard()->setImage(copy.image);
    if (copy.limited) {
        emit logged(QStringLiteral("Copiar : el cronograma mide %1 píxeles de ancho; copiada sólo "
                                   "la parte visible")
                        .arg(m_imageScope->scene().width()),
                    EventLog::kWhite);
    }
}
