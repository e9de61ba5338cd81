#pragma once

#include "capture/channel_controls.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
namespace ui {
class StatusLight;
} // namespace ui

namespace capture {

class CaptureDocument;

// One channel's controls on the tool panel: its title, its light, the option buttons and the
// invert box. A click changes the channel's options in the capture document; the group follows
// the document's changes of that channel's options. Until the first refresh it shows the
// designed captions.
class ChannelGroup : public QWidget {
    Q_OBJECT
public:
    // channel: 0, 1 or 2.
    ChannelGroup(int channel, CaptureDocument& document, QWidget* parent = nullptr);

    // Shows the channel's options as the document holds them.
    void refresh();

private:
    // The light, the enabled states and the captions, in that order.
    void showLook(const ChannelLook& look);
    QPushButton* button(const QString& name, const QString& caption, QRect place,
                        ChannelAction action);
    // The five controls a refresh enables and disables together; "activate" is always usable.
    void setOptionsEnabled(bool enabled);

    int m_channel;
    CaptureDocument& m_document;
    ui::StatusLight* m_light = nullptr;
    QPushButton* m_active = nullptr;
    QPushButton* m_trigger = nullptr;
    QPushButton* m_rising = nullptr;
    QPushButton* m_falling = nullptr;
    QPushButton* m_specialOptions = nullptr;
    QCheckBox* m_invertBox = nullptr;
    std::array<QWidget*, 5> m_options{};
};

} // namespace capture
