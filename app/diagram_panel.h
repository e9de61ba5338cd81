#pragma once

#include "capture/channel_data.h"
#include "display/measure_tool.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StripView;
namespace display {
class DiagramView;
}

// Panel_Visualizacion: the control strip above the viewer. It owns the time scale, the scale
// strip with the channel icons, the diagram, the pointer readouts and the measuring tool. The
// strip's other controls belong to other windows' work: their clicks are passed on as signals
// and the message line is lent to the event log.
class DiagramPanel : public QWidget {
    Q_OBJECT
public:
    explicit DiagramPanel(const capture::TChannels& channels, QWidget* parent = nullptr);

    double UsPerPixel() const { return m_usPerPixel; }
    // The selected entry of SelEscala, -1 when none.
    int scaleIndex() const;
    // Selects entry index of SelEscala (any other index selects none), then SelEscalaChange.
    void selectScale(int index);
    // LblMsg, the line the event log shows its last message in.
    QLabel* messageLine() const { return m_lblMsg; }
    // After a download: "Redibujar", "Copiar", "Ver Valores" and "Editar Datos" work from now on.
    void enableCaptureButtons();

    void SelEscalaChange();
    void LoadBackgroundImages();
    void DrawChannelIcons();
    void BtnRedibujarClick();
    void Image_signalsMouseMove(int x, int y);
    void Image_scopeMouseMove(int x, int y);
    void Image_scopeMouseUp(int x, int y);
    void BtnMedirClick();
    void BtnMedirOffClick();
    void BtnCopyClick();

signals:
    void logged(const QString& message, const QColor& colour);
    // New text for a panel of the main window's status bar: the pointer's position.
    void statusText(int panel, const QString& text);
    void verValoresClicked();
    void editDataClicked();
    void verMensajesClicked();
    void verMensajesUClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControlStrip(QWidget* strip);
    void buildViewer(QWidget* viewer);
    void wire();
    void applyMeasure(const display::MeasureActions& actions);

    const capture::TChannels& m_channels;
    display::MeasureTool m_measure;
    double m_usPerPixel = 0;

    QWidget* m_strip = nullptr;
    QComboBox* m_selEscala = nullptr;
    QLineEdit* m_vuS = nullptr;
    QLineEdit* m_vmS = nullptr;
    QPushButton* m_btnRedibujar = nullptr;
    QPushButton* m_btnMedir = nullptr;
    QPushButton* m_btnMedirOff = nullptr;
    QPushButton* m_btnCopy = nullptr;
    QPushButton* m_btnVerValores = nullptr;
    QPushButton* m_btnEditData = nullptr;
    QPushButton* m_btnVerMensajes = nullptr;
    QPushButton* m_btnVerMensajesU = nullptr;
    QLabel* m_lblMsg = nullptr;
    StripView* m_imageSignals = nullptr;
    display::DiagramView* m_imageScope = nullptr;
};
