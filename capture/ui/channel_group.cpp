/*
 * Builds one channel's fixed-layout panel and ties it to the capture document in both directions.
 * A click calls applyChannelAction and does not touch the buttons itself; the light, captions and
 * enabled states change when optionsChanged comes back for the same channel, through refresh and
 * showLook. The document is kept by reference and has to outlive the group.
 */
#include "capture/ui/channel_group.h"

#include "capture/capture_document.h"
#include "ui/fonts.h"
#include "ui/guarded.h"
#include "ui/status_light.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace capture {

namespace {
QColor toQColor(const Rgb& c) {
    return QColor(c.r, c.g, c.b);
}
} // namespace

ChannelGroup::ChannelGroup(int channel, CaptureDocument& document, QWidget* parent)
    : QWidget(parent), m_channel(channel), m_document(document) {
    // Names and title count from 1 while m_channel counts from 0: channel 0 gives channelGroup1
    // and "Canal 1".
    const QString n = QString::number(channel + 1);
    setObjectName(QStringLiteral("channelGroup") + n);
    resize(125, 139);

    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(0, 0, 125, 139);

    auto* title = new QLabel(QStringLiteral("Canal ") + n, this);
    title->setObjectName(QStringLiteral("channelTitle") + n);
    title->setFont(ui::verdanaFont(11, true));
    title->setGeometry(6, 4, 56, 14);

    const ChannelLight& colours = kChannelLights[static_cast<std::size_t>(channel)];
    m_light = new ui::StatusLight(toQColor(colours.lit), toQColor(colours.notLit), this);
    m_light->setObjectName(QStringLiteral("channelLight") + n);
    m_light->setGeometry(62, 8, 57, 7);

    m_active = button(QStringLiteral("activeButton") + n, QStringLiteral("Activar Canal"),
                      {3, 22, 119, 18}, ChannelAction::ToggleActive);
    m_trigger = button(QStringLiteral("triggerButton") + n, QStringLiteral("Usar para disparo"),
                       {3, 42, 119, 18}, ChannelAction::ToggleTrigger);
    // The two edge buttons share one row: the first ends at 3 + 59 = 62, the second runs from 63
    // to 122, the right edge of the full-width buttons (3 + 119).
    m_rising = button(QStringLiteral("risingButton") + n, QStringLiteral("Subida"), {3, 62, 59, 18},
                      ChannelAction::Rising);
    m_falling = button(QStringLiteral("fallingButton") + n, QStringLiteral("Bajada"),
                       {63, 62, 59, 18}, ChannelAction::Falling);
    m_specialOptions =
        button(QStringLiteral("specialOptionsButton") + n, QStringLiteral("Ops especiales"),
               {3, 82, 119, 18}, ChannelAction::SpecialOptions);

    m_invertBox = new QCheckBox(QStringLiteral("Invertir señal"), this);
    m_invertBox->setObjectName(QStringLiteral("invertBox") + n);
    m_invertBox->setGeometry(6, 104, 113, 18);
    // Unlike the buttons, which pass false, the box passes its new check state along with the
    // action.
    ui::connectGuarded(m_invertBox, &QCheckBox::clicked, this, [this](bool checked) {
        m_document.applyChannelAction(m_channel, ChannelAction::Invert, checked);
    });

    // Filled before the first setOptionsEnabled, which dereferences all five entries. m_active is
    // left out so that an inactive channel can still be activated.
    m_options = {m_trigger, m_rising, m_falling, m_specialOptions, m_invertBox};
    setOptionsEnabled(false);

    // The signal carries the changed channel's index; changes of the other channels are passed
    // over here.
    connect(&m_document, &CaptureDocument::optionsChanged, this, [this](int changed) {
        if (changed == m_channel) {
            refresh();
        }
    });
}

void ChannelGroup::refresh() {
    showLook(refreshLook(m_document.channel(m_channel)));
}

void ChannelGroup::setOptionsEnabled(bool enabled) {
    for (QWidget* option : m_options) {
        option->setEnabled(enabled);
    }
}

QPushButton* ChannelGroup::button(const QString& name, const QString& caption, QRect place,
                                  ChannelAction action) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setGeometry(place);
    // action is captured by value because the click comes after this call has returned.
    ui::connectGuarded(b, &QPushButton::clicked, this,
                       [this, action] { m_document.applyChannelAction(m_channel, action, false); });
    return b;
}

void ChannelGroup::showLook(const ChannelLook& look) {
    m_light->setLit(look.lit);
    setOptionsEnabled(look.optionsEnabled);
    // The captions are passed with their length, so they need no terminating zero.
    m_active->setText(QString::fromUtf8(look.activeCaption.data(),
                                        static_cast<qsizetype>(look.activeCaption.size())));
    m_trigger->setText(QString::fromUtf8(look.triggerCaption.data(),
                                         static_cast<qsizetype>(look.triggerCaption.size())));
}

} // namespace capture
