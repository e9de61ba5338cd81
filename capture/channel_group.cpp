/*
 * Builds the fixed-size panel of one channel and links it to the rest of the program in two
 * directions. Clicks go out as actionClicked with the channel's index and an action; they change
 * no caption, light or enabled state here. Those change through showLook, which the owner has to
 * call once it has worked out the new look.
 */
#include "capture/channel_group.h"

#include "ui/fonts.h"
#include "ui/status_light.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace capture {

namespace {
struct ChannelStyle {
    QColor lit;
    QColor notLit;
};
// The light's colours; the diagram draws each trace in its light's lit colour.
const std::array<ChannelStyle, ChannelCount> kStyles = {{
    {QColor(0, 255, 255), QColor(0, 0, 128)},
    {QColor(0, 255, 0), QColor(0, 128, 0)},
    {QColor(255, 255, 0), QColor(128, 128, 0)},
}};
} // namespace

// The channel is 0..2 and indexes kStyles unchecked, while captions and object names count from 1:
// channel 0 gives "Canal 1" and "BtnActiveC1". Every child has this widget as its parent, so Qt
// deletes them with it.
ChannelGroup::ChannelGroup(int channel, QWidget* parent) : QWidget(parent), m_channel(channel) {
    const QString n = QString::number(channel + 1);
    setObjectName(QStringLiteral("Group_Canal") + n);
    resize(125, 139);

    // The frame covers the whole panel, so it is created first: later siblings stack above it, and
    // the buttons stay visible and clickable.
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(0, 0, 125, 139);

    auto* label = new QLabel(QStringLiteral("Canal ") + n, this);
    label->setObjectName(QStringLiteral("Label") + n);
    label->setFont(ui::verdanaFont(11, true));
    label->setGeometry(6, 4, 56, 14);

    const ChannelStyle& style = kStyles[static_cast<std::size_t>(channel)];
    m_light = new ui::StatusLight(style.lit, style.notLit, this);
    m_light->setObjectName(QStringLiteral("StatusCanal") + n);
    m_light->setGeometry(62, 8, 57, 7);

    const QString c = QStringLiteral("C") + n;
    m_active = button(QStringLiteral("BtnActive") + c, QStringLiteral("Activar Canal"),
                      {3, 22, 119, 18}, ChannelAction::ToggleActive);
    m_trigger = button(QStringLiteral("BtnTrigger") + c, QStringLiteral("Usar para disparo"),
                       {3, 42, 119, 18}, ChannelAction::ToggleTrigger);
    m_raising = button(QStringLiteral("BtnRaising") + c, QStringLiteral("Subida"), {3, 62, 59, 18},
                       ChannelAction::Raising);
    m_falling = button(QStringLiteral("BtnFalling") + c, QStringLiteral("Bajada"), {63, 62, 59, 18},
                       ChannelAction::Falling);
    m_ops = button(QStringLiteral("BtnOpsEsp") + c, QStringLiteral("Ops especiales"),
                   {3, 82, 119, 18}, ChannelAction::OpsEspeciales);

    m_invert = new QCheckBox(QStringLiteral("Invertir señal"), this);
    m_invert->setObjectName(QStringLiteral("CheckInvert") + c);
    m_invert->setGeometry(6, 104, 113, 18);
    // The clicked signal fires on a user's click but not on setChecked, so ticking the box from
    // code sends no action.
    connect(m_invert, &QCheckBox::clicked, this, [this](bool checked) {
        emit actionClicked(m_channel, ChannelAction::Invert, checked);
    });

    // The options start disabled until showLook enables them. The activate button is left out of
    // the list, so it can be clicked from the start. The casts give the braced list the single
    // element type that the loop needs.
    for (QWidget* w : {static_cast<QWidget*>(m_trigger), static_cast<QWidget*>(m_raising),
                       static_cast<QWidget*>(m_falling), static_cast<QWidget*>(m_ops),
                       static_cast<QWidget*>(m_invert)}) {
        w->setEnabled(false);
    }
}

// The lambda takes action by value because it runs long after this call has returned. These
// buttons send false as the checked argument; only the invert box has a state to report.
QPushButton* ChannelGroup::button(const QString& name, const QString& caption, QRect place,
                                  ChannelAction action) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setGeometry(place);
    connect(b, &QPushButton::clicked, this,
            [this, action] { emit actionClicked(m_channel, action, false); });
    return b;
}

void ChannelGroup::showLook(const ChannelLook& look) {
    m_light->setLit(look.lit);
    for (QWidget* w : {static_cast<QWidget*>(m_trigger), static_cast<QWidget*>(m_raising),
                       static_cast<QWidget*>(m_falling), static_cast<QWidget*>(m_ops),
                       static_cast<QWidget*>(m_invert)}) {
        w->setEnabled(look.optionsEnabled);
    }
    // A string_view need not end with a NUL, so the length is passed along with the data.
    m_active->setText(QString::fromUtf8(look.activeCaption.data(),
                                        static_cast<qsizetype>(look.activeCaption.size())));
    m_trigger->setText(QString::fromUtf8(look.triggerCaption.data(),
                                         static_cast<qsizetype>(look.triggerCaption.size())));
}

} // namespace capture
