#pragma once

#include "compare/comparison.h"
#include "display/measure_tool.h"
#include "display/place_marks.h"
#include "display/pointer_pulse.h"
#include "navigation/diagram_place.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace capture {
class CaptureDocument;
}
namespace display {
class DiagramView;
}
namespace decode {
struct Decoded;
}

namespace app {

class StripView;

// The diagram panel: the control strip above the viewer. It owns the time scale, the scale
// strip with the channel icons, the diagram, the pointer readouts and the measuring tool. The
// strip's other controls belong to other windows' work: their clicks are passed on as signals,
// the message line is lent to the event log and "Guardar" and "Recuperar" to the capture files.
//
// It follows the capture document: a channel's icons are stamped again when its options
// change, and the buttons that work on a capture are enabled once one arrives. The diagram
// itself shows the document's tables as they were at the last "Redibujar".
//
// Once a diagram is drawn, the pulse under a resting pointer is read out from the tables and
// scale of that drawing (not from those of now, which a download, a trim or a scale chosen
// since may have changed), so it always tells what the picture shows. A zoom steps from the
// drawn scale, selects the new one in the list and redraws as "Redibujar" does.
//
// With a reference, each redraw compares the capture it draws with it and draws the reference
// under the traces and the differing edges on the channels' rulers; the pulse readout then adds
// the nearest edge's difference, from that same comparison.
class DiagramPanel : public QWidget {
    Q_OBJECT
public:
    // The document's capture compared with its reference as a redraw finds them; none without
    // a reference.
    using ComparisonSource = std::function<std::optional<compare::Comparison>()>;

    explicit DiagramPanel(const capture::CaptureDocument& document, QWidget* parent = nullptr);

    // Where redraws take the comparison they draw; without one they draw no reference.
    void setComparisonSource(ComparisonSource source) { m_comparisonSource = std::move(source); }
    // The places verdicts point at (timing rules' violations) in the document's capture as a
    // redraw finds it: marked in the picture and named by the pulse tip.
    using PlacesSource = std::function<std::vector<display::MarkedPlace>()>;
    void setPlacesSource(PlacesSource source) { m_placesSource = std::move(source); }
    // Whether a picture with its traces is on screen.
    bool hasDrawing() const { return drawnTraces() != nullptr; }

    double usPerPixel() const { return m_usPerPixel; }
    // Scrolls the diagram so a place is in view at the current scale, and marks it; draws the
    // diagram first when none is drawn or the tables or the reference changed since.
    void showPlace(const navigation::DiagramPlace& place);

    // The selected entry of the scale list, -1 when none.
    int scaleIndex() const;
    // Selects entry index of the scale list (any other index selects none), then scaleChosen.
    void selectScale(int index);
    // The message line, where the event log shows its last message.
    QLabel* messageLine() const { return m_messageLine; }
    // "Guardar" and "Recuperar", lent to the window's capture files.
    QPushButton* saveButton() const { return m_saveButton; }
    QPushButton* loadButton() const { return m_loadButton; }
    display::DiagramView* diagramView() const { return m_diagramView; }
    // The scale of the picture on screen as halfUsPerPixel gives it; none before a drawing.
    std::optional<std::int64_t> drawnHalfUsPerPixel() const;
    // The initial and final columns of the last measurement made, while its marks are on the
    // picture; none before one, while one is under way and after a redraw.
    std::optional<std::pair<std::int64_t, std::int64_t>> measuredColumns() const;
    void scaleChosen();
    void loadBackgroundImages();
    // Stamps the icons of the three channels, or of one (0..2), into the scale strip.
    void drawChannelIcons();
    void drawChannelIcons(int channel);
    void redraw();
    void pointerMovedOverStrip(int x, int y);
    void pointerMovedOverDiagram(int x, int y);
    void pointerReleased(int x, int y);
    void startMeasuring();
    void cancelMeasuring();
    void copyDiagram();
    // The decoded annotations drawn over the diagram at the drawn scale, named by the pulse
    // tip; null draws none. The panel keeps the pointer, so it must outlive it.
    void setDecoded(const decode::Decoded* decoded);

signals:
    void logged(const QString& message, const QColor& colour);
    // New text for a panel of the main window's status bar: the pointer's position.
    void statusText(int panel, const QString& text);
    void valuesRequested();
    void trimRequested();
    void eventLogRequested();
    void eventLogAtEndRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the view stood before a redraw at another scale: the time under viewport column x
    // stays under it.
    struct ZoomAnchor {
        double usPerPixel = 0;
        std::int64_t scroll = 0;
        int x = 0;
    };

    void buildControlStrip(QWidget* strip);
    void buildViewer(QWidget* viewer);
    void wire();
    // Once there is a capture: "Redibujar", "Copiar", "Ver Valores" and "Editar Datos" work.
    void enableCaptureButtons();
    void applyMeasure(const display::MeasureActions& actions);
    void redrawKeeping(const std::optional<ZoomAnchor>& anchor);
    void zoom(int steps, int x);
    QString pulseTip(int x, int y) const;
    // The document's marks and the reference's where the drawn scale puts them.
    void placeMarks();
    // What the picture shows now; null before a drawing and after its traces were wiped.
    const display::DrawnTraces* drawnTraces() const;

    const capture::CaptureDocument& m_document;
    ComparisonSource m_comparisonSource;
    PlacesSource m_placesSource;
    display::MeasureTool m_measure;
    double m_usPerPixel = 0;
    // The traces of the last redraw that got as far as drawing them.
    std::optional<display::DrawnTraces> m_drawn;
    const decode::Decoded* m_decoded = nullptr;
    // The document's tables or reference changed since the last drawing: a place of the new
    // comparison is shown on a new drawing.
    bool m_changedSinceDrawing = false;

    QWidget* m_controlStrip = nullptr;
    QComboBox* m_scaleList = nullptr;
    QLineEdit* m_microsecondsField = nullptr;
    QLineEdit* m_millisecondsField = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_loadButton = nullptr;
    QPushButton* m_redrawButton = nullptr;
    QPushButton* m_measureButton = nullptr;
    QPushButton* m_cancelMeasureButton = nullptr;
    QPushButton* m_copyButton = nullptr;
    QPushButton* m_valuesButton = nullptr;
    QPushButton* m_trimButton = nullptr;
    QPushButton* m_eventLogButton = nullptr;
    QPushButton* m_eventLogAtEndButton = nullptr;
    QLabel* m_messageLine = nullptr;
    StripView* m_scaleStrip = nullptr;
    display::DiagramView* m_diagramView = nullptr;
};

} // namespace app
