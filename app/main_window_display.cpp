// The handlers of the diagram: scale, redraw, pointer readouts, measuring and copying.
#include "app/main_window.h"

#include "app/log/event_log.h"
#include "app/status_panels.h"
#include "app/strip_view.h"
#include "capture/channel_icons.h"
#include "display/background_files.h"
#include "display/diagram_geometry.h"
#include "display/diagram_renderer.h"
#include "display/diagram_view.h"
#include "display/readouts.h"
#include "display/redraw_log.h"
#include "display/scale_table.h"
#include "ui/bitmap_files.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}
QColor qcolor(const display::Rgb& c) {
    return QColor(c.r, c.g, c.b);
}
} // namespace

void TFrmMain::wireDiagram() {
    connect(Image_scope, &display::DiagramView::mouseMoved, this,
            [this](int x, int y) { Image_scopeMouseMove(x, y); });
    // The button is ignored, so releasing any mouse button over the diagram counts as a click for
    // measuring.
    connect(Image_scope, &display::DiagramView::mouseReleased, this,
            [this](Qt::MouseButton, int x, int y) { guarded([&] { Image_scopeMouseUp(x, y); }); });
    // The view's own copy request and the copy button end in the same handler.
    connect(Image_scope, &display::DiagramView::copyRequested, this,
            [this] { guarded([this] { BtnCopyClick(); }); });
    connect(Image_scope, &display::DiagramView::widthLimited, this,
            [this](qint64 logical, qint64 scrollable) {
                LogEvent(QStringLiteral("Cronograma de %1 píxeles de ancho: el desplazamiento "
                                        "llega sólo hasta el píxel %2")
                             .arg(logical)
                             .arg(scrollable),
                         EventLog::White);
            });
    connect(Image_signals, &StripView::mouseMoved, this,
            [this](int x, int y) { Image_signalsMouseMove(x, y); });
    onClick(BtnRedibujar, &TFrmMain::BtnRedibujarClick);
    onClick(BtnMedir, &TFrmMain::BtnMedirClick);
    onClick(BtnMedirOff, &TFrmMain::BtnMedirOffClick);
    onClick(BtnCopy, &TFrmMain::BtnCopyClick);
}

// Stores the scale without redrawing. The picture changes at the next BtnRedibujarClick, while the
// readouts and the measuring use the new value from the next mouse move or release.
void TFrmMain::SelEscalaChange() {
    Image_scope->setScaleText(SelEscala->currentText());
    m_usPerPixel = display::UsPerPixelAfterSelection(SelEscala->currentIndex(), m_usPerPixel);
}

// Also called by each redraw, so the pictures are loaded afresh before a new diagram is built.
void TFrmMain::LoadBackgroundImages() {
    Image_signals->setPicture(ui::loadBitmap(QString::fromLatin1(display::kScaleStripFile)));
    DrawChannelIcons();
    Image_scope->setBackground(ui::loadBitmap(QString::fromLatin1(display::kBackgroundFile)));
    Image_scope->setTile(ui::loadBitmap(QString::fromLatin1(display::kTileFile)));
}

void TFrmMain::BtnRedibujarClick() {
    if (m_usPerPixel <= 0) {
        // Without a scale there is no pixel for any time; say so instead of drawing.
        LogEvent(QStringLiteral("Redibujar : no hay escala t/Div. seleccionada"), EventLog::Red);
        return;
    }
    {
        // Override cursors stack in Qt, so each one set needs one restore. The local struct does
        // it in its destructor, at the end of this block, even if a step throws.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct CursorBack {
            ~CursorBack() { QApplication::restoreOverrideCursor(); }
        } cursorBack;
        LoadBackgroundImages();
        std::optional<display::DiagramGeometry> picture =
            display::BuildDiagram(m_channels, m_usPerPixel, Image_scope->scene().pictureSize());
        // Without a result the view keeps its earlier geometry; it is still repainted and the
        // redraw is still logged.
        if (picture) {
            Image_scope->setGeometry(std::move(*picture));
        }
        Image_scope->repaintNow();
    }
    // Handles the pending events before the log line takes its time, so that time lies after the
    // repaint. The wait cursor is already gone here.
    QCoreApplication::processEvents();
    LogEvent(utf8(display::RedrawLogText(EventLog::Now().toStdString(),
                                         SelEscala->currentText().toStdString(), m_usPerPixel)),
             EventLog::White);
}

void TFrmMain::Image_signalsMouseMove(int x, int y) {
    // Panel 4 belongs to the strip and panel 5 to the diagram, so each keeps its last position
    // while the pointer is over the other.
    StatusBar->setText(4, utf8(display::PointerText(x, y)));
}

void TFrmMain::Image_scopeMouseMove(int x, int y) {
    StatusBar->setText(5, utf8(display::PointerText(x, y)));
    // The scale is passed on unchecked, unlike in the redraw, so both functions have to cope with
    // a value of zero or less.
    vuS->setText(utf8(display::VuSText(x, m_usPerPixel)));
    vmS->setText(utf8(display::VmSText(x, m_usPerPixel)));
}

// Carries out what m_measure decided: the three measuring handlers return their effects as data,
// and only this method touches the view, the log and the button.
void TFrmMain::applyMeasure(const display::MeasureActions& actions) {
    if (!actions.marks.empty()) {
        Image_scope->addMarks(actions.marks);
    }
    for (const display::LogLine& line : actions.log) {
        LogEvent(utf8(line.text), qcolor(line.color));
    }
    // Tests whether a value is present, not what it is: a present false disables the button, an
    // absent one leaves it as it was.
    if (actions.medirOffEnabled) {
        BtnMedirOff->setEnabled(*actions.medirOffEnabled);
    }
}

void TFrmMain::BtnMedirClick() {
    applyMeasure(m_measure.BtnMedirClick());
}

void TFrmMain::BtnMedirOffClick() {
    applyMeasure(m_measure.BtnMedirOffClick());
}

// Passed on whether or not a measurement is under way; m_measure decides if the click means
// anything.
void TFrmMain::Image_scopeMouseUp(int x, int y) {
    applyMeasure(m_measure.Image_scopeMouseUp(x, y, m_usPerPixel));
}

void TFrmMain::BtnCopyClick() {
    const display::PictureCopy copy =
        display::renderPictureCopy(Image_scope->scene(), Image_scope->visibleRect());
    QApplication::clipboard()->setImage(copy.image);
    // The image is already on the clipboard; the message only tells that it holds the visible part
    // instead of the whole width.
    if (copy.limited) {
        LogEvent(QStringLiteral("Copiar : el cronograma mide %1 píxeles de ancho; copiada sólo "
                                "la parte visible")
                     .arg(Image_scope->scene().width()),
                 EventLog::White);
    }
}
