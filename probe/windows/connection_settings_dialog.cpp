#include "probe/windows/connection_settings_dialog.h"

#include "probe/config_picture.h"
#include "ui/bitmap_files.h"
#include "ui/first_activation.h"
#include "ui/fonts.h"
#include "ui/guarded.h"
#include "ui/placed_controls.h"
#include "ui/radio_group.h"
#include "ui/settings_store.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <array>

namespace probe {

namespace {

// One preference of section "Connect", in the order it is read and written, and its control.
enum class ControlKind { Radio, List, MaskedField, TrackBar };
struct ConnectKey {
    const char* key;
    ControlKind kind;
    const char* control;
    int fallback; // Radio: 1 selected, 0 not; List: the entry index; TrackBar: the position
    const char* fallbackText = "";
};

const QString kConfigSection = QStringLiteral("ConfigForm");
const QString kConnectSection = QStringLiteral("Connect");

constexpr std::array<ConnectKey, 12> kConnectKeys{{
    {"Serie", ControlKind::Radio, "serialRadio", 1},
    {"TCPIP", ControlKind::Radio, "tcpIpRadio", 0},
    {"COM1", ControlKind::Radio, "com1Radio", 1},
    {"COM2", ControlKind::Radio, "com2Radio", 0},
    {"COM3", ControlKind::Radio, "com3Radio", 0},
    {"COM4", ControlKind::Radio, "com4Radio", 0},
    {"Velocidad", ControlKind::List, "speedList", 1},
    {"RS485", ControlKind::Radio, "rs485Radio", 0},
    {"RS232", ControlKind::Radio, "rs232Radio", 1},
    {"IP", ControlKind::MaskedField, "ipField", 0, "192.168.  0.  0"},
    {"Puerto", ControlKind::MaskedField, "tcpPortField", 0, "3404 "},
    {"RetardoSocket", ControlKind::TrackBar, "socketDelaySlider", 5},
}};

constexpr QSize kDesignedSize(352, 385);

// The group boxes of the left panel, top to bottom; their radio buttons exclude each other
// within the group only.
struct Group {
    const char* name;
    const char* title; // UTF-8
    QRect place;
};
enum GroupIndex { ConnectionGroup, PortGroup, SpeedGroup, ProtocolGroup, TcpIpGroup };
constexpr std::array<Group, 5> kGroups{{
    {"connectionGroup", ". Conexión .", {6, 4, 128, 41}},
    {"portGroup", ". Puerto .", {6, 45, 128, 58}},
    {"speedGroup", ". Velocidad .", {6, 103, 128, 43}},
    {"protocolGroup", ". Protocolo .", {6, 146, 128, 50}},
    {"tcpIpGroup", ". TCP/IP .", {6, 196, 128, 89}},
}};

struct Radio {
    const char* name;
    const char* caption;
    GroupIndex group;
    QPoint place;
};
constexpr std::array<Radio, 8> kRadios{{
    {"serialRadio", "Serie", ConnectionGroup, {8, 18}},
    {"tcpIpRadio", "TCP/IP", ConnectionGroup, {68, 18}},
    {"com1Radio", "COM1", PortGroup, {8, 17}},
    {"com2Radio", "COM2", PortGroup, {68, 17}},
    {"com3Radio", "COM3", PortGroup, {8, 36}},
    {"com4Radio", "COM4", PortGroup, {68, 36}},
    {"rs485Radio", "RS485", ProtocolGroup, {8, 22}},
    {"rs232Radio", "RS232", ProtocolGroup, {68, 22}},
}};
constexpr QSize kRadioSize(58, 17);

// The IP entry takes four groups of one to three digits, the port entry up to five digits (in
// Qt's mask notation 9 is a required digit and 0 an optional one). Qt keeps a blank at its
// place only as the mask's blank character, so the stored blanks are shown as '_' and stored as
// blanks again.
const QString kIpMask = QStringLiteral("009.009.009.009;_");
const QString kPortMask = QStringLiteral("00000;_");
constexpr QChar kMaskBlank = u'_';

void setMaskedText(QLineEdit& field, const QString& text) {
    field.setText(QString(text).replace(u' ', kMaskBlank));
}

QString maskedText(const QLineEdit& field) {
    return field.displayText().replace(kMaskBlank, u' ');
}

QLineEdit* maskedField(QWidget* parent, const char* name, const QString& mask, QRect place) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setInputMask(mask);
    field->setGeometry(place);
    return field;
}

template <typename T> T& control(const QWidget& dialog, const ConnectKey& key) {
    return *dialog.findChild<T*>(QString::fromLatin1(key.control));
}

QLabel* label(QWidget* parent, const QString& text, QPoint place) {
    auto* l = new QLabel(text, parent);
    l->move(place);
    return l;
}

} // namespace

ConnectionSettingsDialog::ConnectionSettingsDialog(ui::SettingsStore& store, QWidget* parent)
    : ui::StoringDialog(parent), m_store(store) {
    build();
}

QString ConnectionSettingsDialog::portInUseNote(const QString& device) {
    return QStringLiteral("Preferencias guardadas que no usa nadie más: \"Conectar\" abre %1, "
                          "que se elige en \"Preferencias\" → \"Puerto de la sonda…\".")
        .arg(device.isEmpty() ? QStringLiteral("el primer puerto serie") : device);
}

void ConnectionSettingsDialog::showPortInUse(const QString& device) {
    // The radios have no tooltip of their own, so the group's shows over them too.
    findChild<QGroupBox*>(QString::fromLatin1(kGroups[PortGroup].name))
        ->setToolTip(portInUseNote(device));
}

void ConnectionSettingsDialog::build() {
    setObjectName(QStringLiteral("connectionSettingsDialog"));
    setWindowTitle(QStringLiteral("Configura Conexión"));
    setFont(ui::msSansSerifFont());
    resize(kDesignedSize);
    // Its controls stand at fixed places, and the stored size is a little smaller than the
    // window at every closing: the designed size is the least it shrinks to.
    setMinimumSize(kDesignedSize);

    buildOptionsPanel();
    buildPicturePanel();
    auto* closeButton =
        ui::placedButton(this, "closeButton", QStringLiteral("Cerrar"), {143, 316, 58, 20});
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    showPreferences(false);

    m_firstActivation = new ui::FirstActivation(this, m_store, kConfigSection, kDesignedSize,
                                                [this] { showPreferences(true); });
    m_firstActivation->arm();
    // The picture is decoration: without it the dialog still works, and says what is missing.
    ui::guarded(parentWidget(), [this] { loadPicture(); });
}

void ConnectionSettingsDialog::buildOptionsPanel() {
    QFrame* panel = ui::sunkenPanel(this, "optionsPanel");
    panel->setGeometry(6, 5, 140, 293);

    std::array<QGroupBox*, kGroups.size()> groups{};
    for (std::size_t n = 0; n < kGroups.size(); ++n) {
        auto* box = new QGroupBox(QString::fromUtf8(kGroups[n].title), panel);
        box->setObjectName(QString::fromLatin1(kGroups[n].name));
        box->setGeometry(kGroups[n].place);
        groups[n] = box;
    }
    std::array<ui::RadioGroup*, kGroups.size()> exclusive{};
    for (const Radio& r : kRadios) {
        QGroupBox* box = groups[r.group];
        ui::RadioGroup*& group = exclusive[r.group];
        if (group == nullptr) {
            group = new ui::RadioGroup(box);
        }
        auto* radio = new QRadioButton(QString::fromLatin1(r.caption), box);
        radio->setObjectName(QString::fromLatin1(r.name));
        radio->setGeometry({r.place, kRadioSize});
        group->add(radio);
    }

    auto* speed = new QComboBox(groups[SpeedGroup]);
    speed->setObjectName(QStringLiteral("speedList"));
    speed->setEditable(false);
    speed->addItems({QStringLiteral("4.800"), QStringLiteral("9.600"), QStringLiteral("19.200")});
    speed->setGeometry(10, 16, 108, 21);

    // Shown and stored, never edited: the whole group is disabled.
    QGroupBox* tcpIp = groups[TcpIpGroup];
    tcpIp->setEnabled(false);
    label(tcpIp, QStringLiteral("Dirección IP"), {10, 19});
    maskedField(tcpIp, "ipField", kIpMask, {10, 32, 108, 18});
    label(tcpIp, QStringLiteral("Puerto"), {10, 51});
    maskedField(tcpIp, "tcpPortField", kPortMask, {10, 64, 44, 18});
    auto* delay = new QLabel(QStringLiteral("25 ms"), tcpIp);
    delay->setObjectName(QStringLiteral("socketDelayLabel"));
    delay->setFont(ui::verdanaFont(9));
    delay->setAlignment(Qt::AlignCenter);
    delay->setGeometry(58, 51, 64, 12);
    auto* trackBar = new QSlider(Qt::Horizontal, tcpIp);
    trackBar->setObjectName(QStringLiteral("socketDelaySlider"));
    trackBar->setRange(1, 10);
    trackBar->setTickInterval(1);
    trackBar->setTickPosition(QSlider::TicksBelow);
    trackBar->setGeometry(58, 62, 64, 24);
}

void ConnectionSettingsDialog::buildPicturePanel() {
    QFrame* panel = ui::sunkenPanel(this, "picturePanel");
    panel->setGeometry(154, 5, 182, 293);
    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setGeometry(panel->contentsRect());
    m_picture = picture;
}

void ConnectionSettingsDialog::loadPicture() {
    const QImage image =
        ui::loadBitmap(QString::fromLatin1(kConfigPictureFile), m_picture->devicePixelRatio());
    // Fitted to the panel in the image's own pixels, so a 2x picture keeps its detail.
    const qreal ratio = image.devicePixelRatio();
    QImage fitted =
        image.scaled(m_picture->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    m_picture->setPixmap(QPixmap::fromImage(fitted));
}

void ConnectionSettingsDialog::showPreferences(bool fromSettings) {
    for (const ConnectKey& k : kConnectKeys) {
        const QString key = QString::fromLatin1(k.key);
        const auto number = [&] {
            return fromSettings ? m_store.readInteger(kConnectSection, key, k.fallback)
                                : k.fallback;
        };
        switch (k.kind) {
        case ControlKind::Radio:
            // In turn, so within a group the last one stored as selected wins.
            control<QRadioButton>(*this, k).setChecked(
                fromSettings ? m_store.readBool(kConnectSection, key, k.fallback != 0)
                             : k.fallback != 0);
            break;
        case ControlKind::List:
            // An index outside the list selects no entry.
            control<QComboBox>(*this, k).setCurrentIndex(number());
            break;
        case ControlKind::MaskedField: {
            const QString fallback = QString::fromLatin1(k.fallbackText);
            setMaskedText(control<QLineEdit>(*this, k),
                          fromSettings ? m_store.readString(kConnectSection, key, fallback)
                                       : fallback);
            break;
        }
        case ControlKind::TrackBar:
            control<QSlider>(*this, k).setValue(number());
            break;
        }
    }
}

void ConnectionSettingsDialog::storeSettings() {
    m_firstActivation->saveGeometry();
    for (const ConnectKey& k : kConnectKeys) {
        const QString key = QString::fromLatin1(k.key);
        switch (k.kind) {
        case ControlKind::Radio:
            m_store.writeBool(kConnectSection, key, control<QRadioButton>(*this, k).isChecked());
            break;
        case ControlKind::List:
            m_store.writeInteger(kConnectSection, key, control<QComboBox>(*this, k).currentIndex());
            break;
        case ControlKind::MaskedField:
            m_store.writeString(kConnectSection, key, maskedText(control<QLineEdit>(*this, k)));
            break;
        case ControlKind::TrackBar:
            m_store.writeInteger(kConnectSection, key, control<QSlider>(*this, k).value());
            break;
        }
    }
}

} // namespace probe
