/*
 * Draws the capture as a diagram and serves the controls around it: scale, readouts, measuring,
 * zoom, copy and marks. Choosing a scale only changes m_usPerPixel; redrawKeeping() builds the
 * picture and records in m_drawn the traces and scale it shows. Tips, annotation boxes, zoom and
 * marks go through drawnTraces(), because the chosen and the drawn scale can differ between two
 * redraws. Signals of the document move the marks, enable buttons and set m_changedSinceDrawing,
 * which makes showPlace() redraw first. The comparison and the marked places are fetched through
 * callbacks during a redraw.
 */
#include "app/diagram_panel.h"

#include "app/annotation_overlay.h"
#include "app/log/event_log.h"
#include "app/pointer_tip.h"
#include "app/strip_view.h"
#include "capture/capture_document.h"
#include "capture/ui/channel_icons.h"
#include "decode/annotation_boxes.h"
#include "display/background_files.h"
#include "display/diagram_geometry.h"
#include "display/diagram_renderer.h"
#include "display/pixel_x.h"
#include "display/place_marks.h"
#include "display/readouts.h"
#include "display/redraw_log.h"
#include "display/reference_overlay.h"
#include "display/scale_table.h"
#include "display/ui/diagram_view.h"
#include "display/user_marks.h"
#include "display/zoom.h"
#include "reports/comparison_report.h"
#include "reports/marks_report.h"
#include "reports/pulse_text.h"
#include "ui/bitmap_files.h"
#include "ui/fonts.h"
#include "ui/guarded.h"
#include "ui/message_line.h"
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

namespace app {

namespace {
const QColor kMessageLineBackground(0, 0, 100);
constexpr int kMessageLineRightMargin = 35; // 746-pixel strip, line ends at x 711
// These two go out as the first argument of statusText and tell the pointer's position on the
// strip from that on the diagram.
constexpr int kPointerOnStripPanel = 4;
constexpr int kPointerOnDiagramPanel = 5;
// What a line edit keeps clear on each side of its text, inside its contents rectangle.
constexpr int kLineEditTextMargin = 2;

QWidget* blackBox(QWidget* parent, const char* name) {
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    // A plain child widget does not paint its palette's Window colour unless this is set, so the
    // black would not show.
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, Qt::black);
    box->setPalette(p);
    return box;
}

// A readout longer than its field shows its beginning there and its whole text in the tooltip.
void showReadout(QLineEdit* field, const QString& text) {
    field->setText(text);
    // setText() leaves the cursor at the end, which would scroll a long text to its last
    // characters.
    field->setCursorPosition(0);
    // The style is asked for the contents rectangle because the frame's thickness varies from
    // style to style. With contents 74 pixels wide the room is 74 - 2 * 2 = 70, so a text of 71
    // pixels gets a tooltip.
    QStyleOptionFrame frame;
    frame.initFrom(field);
    frame.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field);
    const int room =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &frame, field).width() -
        2 * kLineEditTextMargin;
    // A text that fits clears the tooltip which a longer one may have left.
    field->setToolTip(field->fontMetrics().horizontalAdvance(text) <= room ? QString() : text);
}

QColor toQColor(const display::Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

// Repaints the scale strip at the end of a pass of icons, also when a missing icon stops it:
// the stamps before it stand.
struct StripRepaint {
    StripView* view;
    ~StripRepaint() { view->pictureChanged(); }
};
} // namespace

DiagramPanel::DiagramPanel(const capture::CaptureDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    setObjectName(QStringLiteral("diagramPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_controlStrip = new QFrame(this);
    m_controlStrip->setObjectName(QStringLiteral("controlStrip"));
    m_controlStrip->setFixedHeight(83);
    // The message line is placed by hand and not by a layout, so this filter is how it learns of
    // the strip's new width.
    m_controlStrip->installEventFilter(this);
    buildControlStrip(m_controlStrip);
    layout->addWidget(m_controlStrip);

    auto* viewer = new QWidget(this);
    viewer->setObjectName(QStringLiteral("viewer"));
    buildViewer(viewer);
    layout->addWidget(viewer, 1);

    // Comes last because it connects the widgets that both build methods create.
    wire();
}

void DiagramPanel::buildControlStrip(QWidget* strip) {
    // The blank buttons are places of the designed layout that hold no command; they keep its
    // look.
    ui::placedButton(strip, "placeholderLeftOfScale", QString(), {7, 33, 14, 22});
    auto* scaleCaption = new QLabel(QStringLiteral("t / Div."), strip);
    scaleCaption->setObjectName(QStringLiteral("scaleCaption"));
    scaleCaption->move(25, 16);

    m_scaleList = new QComboBox(strip);
    m_scaleList->setObjectName(QStringLiteral("scaleList"));
    m_scaleList->setGeometry(23, 34, 69, 21);
    m_scaleList->setMaxVisibleItems(12);
    for (int i = 0; i < display::kScaleCount; ++i) {
        const std::string_view text = display::scaleAt(i)->text;
        // A string_view need not end in a null character, so its size goes along.
        m_scaleList->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    // Adding the first entry makes QComboBox select it; -1 takes that back, so that no scale is
    // chosen at the start. wire() has not connected the list yet, so neither step reaches
    // scaleChosen().
    m_scaleList->setCurrentIndex(-1);

    // Each shows its own name until the pointer first crosses the diagram.
    const auto readout = [strip](const char* name, const char* text, int y) {
        auto* edit = new QLineEdit(QString::fromLatin1(text), strip);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(97, y, 78, 21);
        edit->setReadOnly(true);
        // Keeps the readouts out of the tab order, since nothing can be typed there.
        edit->setFocusPolicy(Qt::NoFocus);
        return edit;
    };
    m_microsecondsField = readout("microsecondsField", "vuS", 12);
    m_millisecondsField = readout("millisecondsField", "vmS", 34);

    auto* bevel = new QFrame(strip);
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(181, 7, 530, 51);

    m_saveButton =
        ui::placedButton(strip, "saveButton", QStringLiteral("Guardar"), {185, 12, 87, 20}, false);
    m_loadButton =
        ui::placedButton(strip, "loadButton", QStringLiteral("Recuperar"), {185, 34, 87, 20});
    ui::placedButton(strip, "placeholderRightOfSave", QString(), {277, 12, 87, 20}, false);
    ui::placedButton(strip, "placeholderRightOfLoad", QString(), {277, 34, 87, 20}, false);
    m_redrawButton = ui::placedButton(strip, "redrawButton", QStringLiteral("Redibujar"),
                                      {369, 12, 87, 20}, false);
    m_measureButton =
        ui::placedButton(strip, "measureButton", QStringLiteral("Medir"), {369, 34, 63, 20});
    m_cancelMeasureButton = ui::placedButton(strip, "cancelMeasureButton", QStringLiteral("x"),
                                             {431, 34, 25, 20}, false);
    m_copyButton =
        ui::placedButton(strip, "copyButton", QStringLiteral("Copiar"), {461, 11, 87, 20}, false);
    m_valuesButton = ui::placedButton(strip, "valuesButton", QStringLiteral("Ver Valores"),
                                      {461, 34, 87, 20}, false);
    m_trimButton = ui::placedButton(strip, "trimButton", QStringLiteral("Editar Datos"),
                                    {553, 12, 87, 20}, false);
    m_eventLogButton =
        ui::placedButton(strip, "eventLogButton", QStringLiteral("Eventos"), {553, 34, 63, 20});
    m_eventLogAtEndButton =
        ui::placedButton(strip, "eventLogAtEndButton", QStringLiteral("u"), {615, 34, 25, 20});

    m_messageLine = new ui::MessageLine(strip);
    m_messageLine->setObjectName(QStringLiteral("messageLine"));
    m_messageLine->setGeometry(7, 61, 704, 16);
    m_messageLine->setFont(ui::verdanaFont());
    m_messageLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_messageLine->setAutoFillBackground(true);
    QPalette p = m_messageLine->palette();
    p.setColor(QPalette::Window, kMessageLineBackground);
    p.setColor(QPalette::WindowText, Qt::white);
    m_messageLine->setPalette(p);
}

void DiagramPanel::buildViewer(QWidget* viewer) {
    auto* layout = new QHBoxLayout(viewer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget* stripBox = blackBox(viewer, "scaleStripBox");
    // The box keeps its 31 pixels while the stretch of 1 gives the diagram the rest of the width.
    // The strip view inside is placed by hand, and the black shows where it does not cover the
    // box.
    stripBox->setFixedWidth(31);
    m_scaleStrip = new StripView(stripBox);
    m_scaleStrip->move(0, 0);
    layout->addWidget(stripBox);
    m_diagramView = new display::DiagramView(viewer);
    m_diagramView->setObjectName(QStringLiteral("diagramView"));
    layout->addWidget(m_diagramView, 1);
}

// Slots of one signal run in the order of their connection. On referenceChanged the marks are
// therefore placed first, then the picture is flagged as outdated, and last the comparison with a
// removed reference is dropped.
void DiagramPanel::wire() {
    ui::connectGuarded(m_scaleList, &QComboBox::currentIndexChanged, this,
                       &DiagramPanel::scaleChosen);
    connect(m_diagramView, &display::DiagramView::mouseMoved, this,
            [this](int x, int y) { pointerMovedOverDiagram(x, y); });
    // The button is ignored, so a release of any button the view reports counts for measuring.
    ui::connectGuarded(m_diagramView, &display::DiagramView::mouseReleased, this,
                       [this](Qt::MouseButton, int x, int y) { pointerReleased(x, y); });
    ui::connectGuarded(m_diagramView, &display::DiagramView::zoomRequested, this,
                       &DiagramPanel::zoom);
    m_diagramView->setPointerTip([this](int x, int y) { return pulseTip(x, y); });
    // The boxes are painted over the picture each time the view paints, so new annotations need no
    // redraw. They are placed with the drawn scale and not the chosen one, or they would slip off
    // their pulses once another scale is selected.
    m_diagramView->setOverlay(
        [this](QPainter& painter, const display::PixelRect& source, QPoint target) {
            const display::DrawnTraces* drawn = drawnTraces();
            if (m_decoded != nullptr && drawn != nullptr) {
                paintAnnotationBoxes(painter, *m_decoded, drawn->usPerPixel, source, target);
            }
        });
    ui::connectGuarded(m_diagramView, &display::DiagramView::copyRequested, this,
                       &DiagramPanel::copyDiagram);
    connect(m_diagramView, &display::DiagramView::widthLimited, this,
            [this](qint64 logical, qint64 scrollable) {
                emit logged(QStringLiteral("Cronograma de %1 píxeles de ancho: el desplazamiento "
                                           "llega sólo hasta el píxel %2")
                                .arg(logical)
                                .arg(scrollable),
                            EventLog::kWhite);
            });
    connect(m_scaleStrip, &StripView::mouseMoved, this,
            [this](int x, int y) { pointerMovedOverStrip(x, y); });
    ui::onClick(m_redrawButton, this, &DiagramPanel::redraw);
    ui::onClick(m_measureButton, this, &DiagramPanel::startMeasuring);
    ui::onClick(m_cancelMeasureButton, this, &DiagramPanel::cancelMeasuring);
    ui::onClick(m_copyButton, this, &DiagramPanel::copyDiagram);
    connect(m_valuesButton, &QPushButton::clicked, this, &DiagramPanel::valuesRequested);
    connect(m_trimButton, &QPushButton::clicked, this, &DiagramPanel::trimRequested);
    connect(m_eventLogButton, &QPushButton::clicked, this, &DiagramPanel::eventLogRequested);
    connect(m_eventLogAtEndButton, &QPushButton::clicked, this,
            &DiagramPanel::eventLogAtEndRequested);
    ui::connectGuarded(&m_document, &capture::CaptureDocument::optionsChanged, this,
                       [this](int channel) { drawChannelIcons(channel); });
    connect(&m_document, &capture::CaptureDocument::edgeTablesReplaced, this,
            &DiagramPanel::enableCaptureButtons);
    connect(&m_document, &capture::CaptureDocument::marksChanged, this, &DiagramPanel::placeMarks);
    connect(&m_document, &capture::CaptureDocument::referenceChanged, this,
            &DiagramPanel::placeMarks);
    // Nothing is redrawn here. The flag makes the next showPlace() redraw first, so that it does
    // not lead to a spot on outdated traces.
    connect(&m_document, &capture::CaptureDocument::edgeTablesReplaced, this,
            [this] { m_changedSinceDrawing = true; });
    connect(&m_document, &capture::CaptureDocument::referenceChanged, this,
            [this] { m_changedSinceDrawing = true; });
    // A removed reference leaves no mark of itself: what was drawn against it goes at once, the
    // traces stay until the next "Redibujar".
    connect(&m_document, &capture::CaptureDocument::referenceChanged, this, [this] {
        if (!m_document.reference()) {
            m_diagramView->dropComparison();
            // m_drawn holds a comparison of its own beside the view's, so both have to go.
            if (m_drawn) {
                m_drawn->comparison.reset();
            }
        }
    });
}

// Taken from the picture on screen, because m_usPerPixel already changes when another scale is
// selected. Without drawn traces there is no scale to tell.
std::optional<std::int64_t> DiagramPanel::drawnHalfUsPerPixel() const {
    const display::DrawnTraces* drawn = drawnTraces();
    if (drawn == nullptr) {
        return std::nullopt;
    }
    return display::halfUsPerPixel(drawn->usPerPixel);
}

// Gives the two columns only for a finished measurement whose picture still stands. A point still
// pending, a scene without marks or traces taken away all yield nullopt. The comparison with a
// default state turns away a panel on which nothing has been measured, where no point needs to be
// pending either.
std::optional<std::pair<std::int64_t, std::int64_t>> DiagramPanel::measuredColumns() const {
    const display::MeasureState& state = m_measure.state();
    if (state.firstPointPending || state.secondPointPending || state == display::MeasureState{} ||
        m_diagramView->scene().marks().empty() || drawnTraces() == nullptr) {
        return std::nullopt;
    }
    return std::pair<std::int64_t, std::int64_t>{state.startX, state.endX};
}

// Runs when the marks or the reference change, and after each redraw, since a new scale moves
// every mark to another pixel. Without a usable drawn scale no position can be worked out, so the
// marks are taken off the view.
void DiagramPanel::placeMarks() {
    const std::optional<std::int64_t> scale = drawnHalfUsPerPixel();
    if (!scale || *scale <= 0) {
        m_diagramView->setUserMarks({});
        return;
    }
    const std::optional<capture::ReferenceCapture>& reference = m_document.reference();
    // Without a reference an empty set stands in for its marks, so only the document's own are
    // placed.
    m_diagramView->setUserMarks(display::placedMarks(
        m_document.marks(), reference ? reference->marks : capture::CaptureMarks{}, *scale));
}

bool DiagramPanel::eventFilter(QObject* watched, QEvent* event) {
    // For a strip of 746 pixels this gives 746 - 7 - 35 = 704, the width set in
    // buildControlStrip(). The maximum with 0 keeps a strip narrower than 42 pixels from asking
    // for a negative width.
    if (watched == m_controlStrip && event->type() == QEvent::Resize) {
        // The message line widens and narrows with the window.
        m_messageLine->resize(std::max(0, m_controlStrip->width() - 7 - kMessageLineRightMargin),
                              m_messageLine->height());
    }
    return QWidget::eventFilter(watched, event);
}

int DiagramPanel::scaleIndex() const {
    return m_scaleList->currentIndex();
}

void DiagramPanel::selectScale(int index) {
    m_scaleList->setCurrentIndex(index);
    // QComboBox emits currentIndexChanged only when the index differs, so the direct call covers a
    // selection of the entry already shown.
    scaleChosen();
}

void DiagramPanel::enableCaptureButtons() {
    // This runs again with each replaced capture, which changes nothing for buttons already
    // enabled.
    for (QPushButton* button : {m_redrawButton, m_copyButton, m_valuesButton, m_trimButton}) {
        button->setEnabled(true);
    }
}

// Only notes the scale for the next redraw. The traces on screen keep the one they were drawn
// with, which m_drawn remembers.
void DiagramPanel::scaleChosen() {
    m_diagramView->setScaleText(m_scaleList->currentText());
    m_usPerPixel = display::usPerPixelAfterSelection(m_scaleList->currentIndex(), m_usPerPixel);
}

void DiagramPanel::loadBackgroundImages() {
    // The bitmaps drawn for the screen's density, where there are such.
    const qreal stripRatio = m_scaleStrip->devicePixelRatio();
    const qreal viewRatio = m_diagramView->devicePixelRatio();
    // The icons are stamped into this picture, so it has to be loaded before drawChannelIcons().
    // Loading it anew also removes the stamps of the last pass; in the reverse order the new icons
    // would be lost.
    m_scaleStrip->setPicture(
        ui::loadBitmap(QString::fromLatin1(display::kScaleStripFile), stripRatio));
    drawChannelIcons();
    m_diagramView->setBackground(
        ui::loadBitmap(QString::fromLatin1(display::kBackgroundFile), viewRatio));
    m_diagramView->setTile(ui::loadBitmap(QString::fromLatin1(display::kTileFile), viewRatio));
}

void DiagramPanel::drawChannelIcons() {
    // Declared before the drawing so that its destructor runs after it, also when the drawing
    // throws.
    const StripRepaint repaint{m_scaleStrip};
    capture::drawChannelIcons(m_scaleStrip->picture(), m_document.channels());
}

// Stamps one channel's icons over the picture already in the strip, without loading it again. Used
// when the options of a single channel change, so the others stay as they are.
void DiagramPanel::drawChannelIcons(int channel) {
    const StripRepaint repaint{m_scaleStrip};
    capture::drawChannelIcons(m_scaleStrip->picture(), channel, m_document.channel(channel));
}

void DiagramPanel::redraw() {
    redrawKeeping(std::nullopt);
}

// Builds the picture at the chosen scale, puts it on the view and records it in m_drawn. With an
// anchor, which zoom() passes, the scroll position is worked out anew from the old scale, the old
// scroll and the pointer's column. Without one the scroll is not set here.
void DiagramPanel::redrawKeeping(const std::optional<ZoomAnchor>& anchor) {
    if (m_usPerPixel <= 0) {
        // Without a scale there is no pixel for any time; say so instead of drawing.
        emit logged(QStringLiteral("Redibujar : no hay escala t/Div. seleccionada"),
                    EventLog::kRed);
        return;
    }
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor on every way out of the block, an exception included. Qt stacks
        // override cursors, so each one set needs exactly one restore. The block ends before the
        // log line, which is emitted with the normal cursor back.
        struct CursorBack {
            ~CursorBack() { QApplication::restoreOverrideCursor(); }
        } cursorBack;
        loadBackgroundImages();
        const capture::Channels& channels = m_document.channels();
        // Asked for at each redraw instead of being kept, so that it fits the channels drawn now.
        // Without a source, or when it returns nothing, the plain diagram is built.
        std::optional<compare::Comparison> comparison =
            m_comparisonSource ? m_comparisonSource() : std::nullopt;
        const display::PictureSize size = m_diagramView->scene().pictureSize();
        std::optional<display::DiagramGeometry> picture =
            comparison ? display::buildComparedDiagram(channels, *comparison, m_usPerPixel, size)
                       : display::buildDiagram(channels, m_usPerPixel, size);
        std::vector<display::MarkedPlace> places =
            m_placesSource ? m_placesSource() : std::vector<display::MarkedPlace>{};
        // When no picture could be built, m_drawn keeps its old value. The background loaded above
        // has by then taken the traces off the scene, so drawnTraces() returns null and the old
        // value is not used.
        if (picture) {
            // The marks have to be added before setDiagram() takes the picture over. places is
            // still read here, so it is moved into m_drawn only afterwards.
            display::addPlaceMarks(*picture, places, m_usPerPixel);
            m_diagramView->setDiagram(std::move(*picture));
            // This assignment replaces the whole record, so the comparison and the marked places
            // have to be put in after it.
            m_drawn = display::drawnTraces(channels, m_usPerPixel);
            m_drawn->comparison = std::move(comparison);
            m_changedSinceDrawing = false;
            m_drawn->marked = std::move(places);
        }
        // Follows the assignment of m_drawn, because placeMarks() takes its scale from there.
        placeMarks();
        if (anchor) {
            // The scroll limit has to be that of the new picture, so this cannot move ahead of
            // setDiagram().
            m_diagramView->setScrollX(display::anchoredScroll(anchor->usPerPixel, m_usPerPixel,
                                                              anchor->x, anchor->scroll,
                                                              m_diagramView->maxScrollX()));
        }
        // The new picture is on screen before its log line.
        m_diagramView->repaintNow();
    }
    emit logged(
        QString::fromStdString(display::redrawLogText(
            EventLog::now().toStdString(), m_scaleList->currentText().toStdString(), m_usPerPixel)),
        EventLog::kWhite);
}

// Brings a place given in ticks and channel into view. It redraws first if nothing is drawn or if
// the capture or the reference has changed since, so that the pixel is worked out on a current
// picture.
void DiagramPanel::showPlace(const navigation::DiagramPlace& place) {
    if (drawnTraces() == nullptr || m_changedSinceDrawing) {
        redraw();
    }
    // Fetched again and not kept from above, since the redraw may have replaced the traces or left
    // none.
    const display::DrawnTraces* drawn = drawnTraces();
    if (drawn == nullptr) {
        return; // no scale: the redraw has said so
    }
    m_diagramView->showPlace(
        display::ticksPixelX(place.ticks, display::halfUsPerPixel(drawn->usPerPixel)),
        place.channel);
}

// The one test for a picture that can be worked with: m_drawn must be set and the scene must still
// show traces. The pointer leads into m_drawn, so it must not be kept across a redraw.
const display::DrawnTraces* DiagramPanel::drawnTraces() const {
    // A redraw that stopped after loading the background has taken the traces away.
    return m_drawn && m_diagramView->scene().drawn() ? &*m_drawn : nullptr;
}

// Steps from the scale on screen and not from the one in the list, which may have been changed
// without a redraw. Nothing happens without traces, with a drawn scale that has no entry in the
// table, or when the steps lead to the same index.
void DiagramPanel::zoom(int steps, int x) {
    const display::DrawnTraces* drawn = drawnTraces();
    if (drawn == nullptr) {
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
    // The old scale is copied because redrawKeeping() overwrites m_drawn, where drawn points,
    // before it works out the new scroll position.
    const ZoomAnchor anchor{drawn->usPerPixel, m_diagramView->scrollX(), x};
    selectScale(index);
    redrawKeeping(anchor);
}

// Looks up the drawn traces, so no tip appears while none are on screen. m_decoded may be null
// here and is passed on as it is.
QString DiagramPanel::pulseTip(int x, int y) const {
    const display::DrawnTraces* drawn = drawnTraces();
    return drawn == nullptr ? QString() : pointerTip(*drawn, m_document.marks(), m_decoded, x, y);
}

// Keeps the pointer without owning it, so the object must live until another pointer or null is
// set. A repaint of the viewport is enough because the boxes belong to the overlay and not to the
// picture.
void DiagramPanel::setDecoded(const decode::Decoded* decoded) {
    m_decoded = decoded;
    m_diagramView->viewport()->update();
}

void DiagramPanel::pointerMovedOverStrip(int x, int y) {
    emit statusText(kPointerOnStripPanel, QString::fromStdString(display::pointerText(x, y)));
}

void DiagramPanel::pointerMovedOverDiagram(int x, int y) {
    emit statusText(kPointerOnDiagramPanel, QString::fromStdString(display::pointerText(x, y)));
    showReadout(m_microsecondsField,
                QString::fromStdString(display::microsecondsText(x, m_usPerPixel)));
    showReadout(m_millisecondsField,
                QString::fromStdString(display::millisecondsText(x, m_usPerPixel)));
}

// Carries out what m_measure returns after each event: marks to add, lines to log and the state of
// the cancel button. An unset cancelEnabled is not the same as false: it leaves the button as it
// is.
void DiagramPanel::applyMeasure(const display::MeasureActions& actions) {
    if (!actions.marks.empty()) {
        m_diagramView->addMarks(actions.marks);
    }
    for (const display::LogLine& line : actions.log) {
        emit logged(QString::fromStdString(line.text), toQColor(line.color));
    }
    if (actions.cancelEnabled) {
        m_cancelMeasureButton->setEnabled(*actions.cancelEnabled);
    }
}

void DiagramPanel::startMeasuring() {
    applyMeasure(m_measure.startMeasuring());
}

void DiagramPanel::cancelMeasuring() {
    applyMeasure(m_measure.cancelMeasuring());
}

// Passes on every release, whether or not startMeasuring() came before it, so it is for m_measure
// to decide what a release means in its present state.
void DiagramPanel::pointerReleased(int x, int y) {
    applyMeasure(m_measure.pointerReleased(x, y, m_usPerPixel));
}

void DiagramPanel::copyDiagram() {
    const display::PictureCopy copy =
        display::renderPictureCopy(m_diagramView->scene(), m_diagramView->visibleRect());
    QApplication::clipboard()->setImage(copy.image);
    // The clipboard has an image in either case. A limited copy holds only the visible rectangle,
    // so the message gives the full width to show that the rest was left out.
    if (copy.limited) {
        emit logged(QStringLiteral("Copiar : el cronograma mide %1 píxeles de ancho; copiada sólo "
                                   "la parte visible")
                        .arg(m_diagramView->scene().width()),
                    EventLog::kWhite);
    }
}

} // namespace app
