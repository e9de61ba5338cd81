#pragma once

#include "capture/channel_controls.h"
#include "capture/channel_data.h"

#include "display/measure_tool.h"

#include <QColor>
#include <QList>
#include <QMainWindow>

#include <functional>
#include <memory>

class EventLog;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StatusPanels;
class StripView;
class TFrmMsg;

namespace capture {
class ChannelGroup;
}
namespace display {
class DiagramView;
}
namespace probe {
class ProbeLink;
class ProbeCommands;
} // namespace probe
namespace reports {
class TFrmView;
}
namespace ui {
class FirstActivation;
class SettingsStore;
class StatusLight;
} // namespace ui

// The main window: it owns the three channel records, the scale, the measuring state and the
// probe link, and wires its controls to them. Rules live in the core libraries.
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Quonstrel v.1.0.6 by Varnhold";

    explicit TFrmMain(ui::SettingsStore& store, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // --- state ---
    capture::TChannels& channels() { return m_channels; }
    const capture::TChannels& channels() const { return m_channels; }
    double UsPerPixel() const { return m_usPerPixel; }
    bool firstActivationPending() const;

    // --- secondary windows, created after the main window ---
    TFrmMsg* FrmMsg() const { return m_frmMsg.get(); }
    reports::TFrmView* FrmView() const { return m_frmView.get(); }

    // --- probe ---
    probe::ProbeLink& link() { return *m_link; }
    // The reply time-out, 5000 ms unless a test shortens it.
    void setReplyTimeoutMs(int ms);
    bool probeBusy() const;
    void BtnConectaClick();
    void BtnReiniciarClick();
    void BitBtn23Click();
    void BtnUploadConfClick();
    void BtnDownloadConfClick();
    void BtnDownloadClick();

    // --- event log ---
    void LogEvent(const QString& message, const QColor& colour);
    void ReportNoHardware();

    // --- channel controls ---
    void BtnActiveC1Click() { channelClick(0, capture::ChannelAction::ToggleActive); }
    void BtnActiveC2Click() { channelClick(1, capture::ChannelAction::ToggleActive); }
    void BtnActiveC3Click() { channelClick(2, capture::ChannelAction::ToggleActive); }
    void BtnTriggerC1Click() { channelClick(0, capture::ChannelAction::ToggleTrigger); }
    void BtnTriggerC2Click() { channelClick(1, capture::ChannelAction::ToggleTrigger); }
    void BtnTriggerC3Click() { channelClick(2, capture::ChannelAction::ToggleTrigger); }
    void BtnRaisingC1Click() { channelClick(0, capture::ChannelAction::Raising); }
    void BtnRaisingC2Click() { channelClick(1, capture::ChannelAction::Raising); }
    void BtnRaisingC3Click() { channelClick(2, capture::ChannelAction::Raising); }
    void BtnFallingC1Click() { channelClick(0, capture::ChannelAction::Falling); }
    void BtnFallingC2Click() { channelClick(1, capture::ChannelAction::Falling); }
    void BtnFallingC3Click() { channelClick(2, capture::ChannelAction::Falling); }
    void BtnOpsEspC1Click() {}
    void BtnOpsEspC2Click() {}
    void BtnOpsEspC3Click() {}
    void CheckInvertC1Click(bool checked) {
        channelClick(0, capture::ChannelAction::Invert, checked);
    }
    void CheckInvertC2Click(bool checked) {
        channelClick(1, capture::ChannelAction::Invert, checked);
    }
    void CheckInvertC3Click(bool checked) {
        channelClick(2, capture::ChannelAction::Invert, checked);
    }
    void RefreshChannel1() { RefreshChannel(0); }
    void RefreshChannel2() { RefreshChannel(1); }
    void RefreshChannel3() { RefreshChannel(2); }
    void RefreshChannel(int channel);
    void DrawChannelIcons();

    // --- scale and diagram ---
    void SelEscalaChange();
    void LoadBackgroundImages();
    void BtnRedibujarClick();
    void Image_signalsMouseMove(int x, int y);
    void Image_scopeMouseMove(int x, int y);
    void Image_scopeMouseUp(int x, int y);
    void BtnMedirClick();
    void BtnMedirOffClick();
    void BtnCopyClick();
    const display::MeasureState& measureState() const { return m_measure.state(); }

    // --- values report ---
    void BtnVerValoresClick();

    // --- log window buttons ---
    void BtnVerMensajesClick();
    void BtnVerMensajesUClick();

    // --- menu ---
    void OpSalirClick();

    // Runs a handler; an error it raises is shown in the error box and the program goes on.
    void guarded(const std::function<void()>& handler);

signals:
    // The main window has closed; the program ends.
    void closed();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildHeader(QWidget* header);
    void buildToolPanel(QWidget* tools);
    void buildControlStrip(QWidget* strip);
    void buildMenu();
    QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect place,
                            bool enabled);
    void FormCreate();
    void FormFirstActivate();
    void channelClick(int channel, capture::ChannelAction action, bool checked = false);
    // Click of button runs handler, guarded.
    void onClick(QPushButton* button, void (TFrmMain::*handler)());
    void wireProbeLink();
    void wireDiagram();
    void closeProbeLink();
    QList<QPushButton*> probeButtons() const;
    void probeWaitStarted();
    void probeWaitFinished();
    void applyMeasure(const display::MeasureActions& actions);

    ui::SettingsStore& m_store;
    std::unique_ptr<TFrmMsg> m_frmMsg;
    std::unique_ptr<reports::TFrmView> m_frmView;
    std::unique_ptr<probe::ProbeLink> m_link;
    std::unique_ptr<probe::ProbeCommands> m_commands;
    int m_timeoutMs = 5000;
    QList<bool> m_probeButtonsBefore;
    bool m_showProgress = false;
    display::MeasureTool m_measure;
    std::unique_ptr<EventLog> m_eventLog;
    ui::FirstActivation* m_firstActivation = nullptr;

    // The capture model and the time scale.
    capture::TChannels m_channels{};
    double m_usPerPixel = 0;

public:
    // Controls, named as on screen; public so tests can drive them like a user.
    QWidget* Panel_Cabecera = nullptr;
    QPushButton* BtnConecta = nullptr;
    QPushButton* BtnConfigura = nullptr;
    QPushButton* BtnDownload = nullptr;
    QPushButton* BitBtn23 = nullptr;
    QPushButton* BtnReiniciar = nullptr;
    StatusPanels* StatusBar = nullptr;
    ui::StatusLight* ApdStatusLight_Serie_Connected = nullptr;
    ui::StatusLight* ApdStatusLight_Serie_CTS = nullptr;
    ui::StatusLight* ApdStatusLight_Serie_RX = nullptr;
    ui::StatusLight* ApdStatusLight_Serie_TX = nullptr;
    capture::ChannelGroup* ChannelGroups[capture::ChannelCount] = {};
    QPushButton* BtnUploadConf = nullptr;
    QPushButton* BtnDownloadConf = nullptr;
    QWidget* Panel_Control_Visor = nullptr;
    QPushButton* Button1 = nullptr;
    QComboBox* SelEscala = nullptr;
    QLineEdit* vuS = nullptr;
    QLineEdit* vmS = nullptr;
    QPushButton* BtnGuardar = nullptr;
    QPushButton* BtnRecuperar = nullptr;
    QPushButton* BitBtn18 = nullptr;
    QPushButton* BitBtn19 = nullptr;
    QPushButton* BtnRedibujar = nullptr;
    QPushButton* BtnMedir = nullptr;
    QPushButton* BtnMedirOff = nullptr;
    QPushButton* BtnCopy = nullptr;
    QPushButton* BtnVerValores = nullptr;
    QPushButton* BtnEditData = nullptr;
    QPushButton* BtnVerMensajes = nullptr;
    QPushButton* BtnVerMensajesU = nullptr;
    QLabel* LblMsg = nullptr;
    QWidget* Panel_Visor = nullptr;
    StripView* Image_signals = nullptr;
    display::DiagramView* Image_scope = nullptr; // ABackground_image with the diagram in it
    QLabel* LblEscala = nullptr;
};
