/*
 * Builds the connection settings dialog and carries its choices between the controls and the
 * settings store. The table kConnectKeys drives both directions: showPreferences goes down it to
 * fill the controls, and FormCloseQuery goes down it again to write them back, each row finding
 * its control by object name. The dialog first shows the table's fallbacks, and the stored values
 * replace them when the FirstActivation callback runs. Saving happens in done, whatever the result
 * code.
 */
#include "probe/frm_config.h"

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
// The control is the object name given when the panels are built, and its widget must be of the
// class that kind stands for. MaskedField rows take their default from fallbackText and leave
// fallback unused; the other kinds do the reverse.
struct ConnectKey {
    const char* key;
    ControlKind kind;
    const char* control;
    int fallback; // Radio: 1 selected, 0 not; List: the entry index; TrackBar: the position
    const char* fallbackText = "";
};

const QString kConfigSection = QStringLiteral("ConfigForm");
const QString kConnectSection = QStringLiteral("Connect");

// The keys are the names in the settings file, so renaming one loses the value stored under it.
// The fallback 1 of "Velocidad" is an entry index and selects the second speed, "9.600".
constexpr std::array<ConnectKey, 12> kConnectKeys{{
    {"Serie", ControlKind::Radio, "RbSerie", 1},
    {"TCPIP", ControlKind::Radio, "RbTCPIP", 0},
    {"COM1", ControlKind::Radio, "RbCOM1", 1},
    {"COM2", ControlKind::Radio, "RbCOM2", 0},
    {"COM3", ControlKind::Radio, "RbCOM3", 0},
    {"COM4", ControlKind::Radio, "RbCOM4", 0},
    {"Velocidad", ControlKind::List, "Edit_Velocidad", 1},
    {"RS485", ControlKind::Radio, "RbRS485", 0},
    {"RS232", ControlKind::Radio, "RbRS232", 1},
    {"IP", ControlKind::MaskedField, "Edit_IP", 0, "192.168.  0.  0"},
    {"Puerto", ControlKind::MaskedField, "Edit_Puerto", 0, "3404 "},
    {"RetardoSocket", ControlKind::TrackBar, "Edit_Retardo_Socket", 5},
}};

// Serves as the starting size, the minimum size and the size handed to FirstActivation.
constexpr QSize kDesignedSize(352, 385);

// The group boxes of the left panel, top to bottom; their radio buttons exclude each other
// within the group only.
struct Group {
    const char* name;
    const char* title; // UTF-8
    QRect place;
};
// These values index kGroups and the arrays built beside it, so their order must stay that of the
// kGroups rows.
enum GroupIndex { kConexion, kPuerto, kVelocidad, kProtocolo, kTcpIp };
constexpr std::array<Group, 5> kGroups{{
    {"Group_Conexion", ". Conexión .", {6, 4, 128, 41}},
    {"Group_Puerto", ". Puerto .", {6, 45, 128, 58}},
    {"Group_Velocidad", ". Velocidad .", {6, 103, 128, 43}},
    {"Group_Protocolo", ". Protocolo .", {6, 146, 128, 50}},
    {"Group_TCPIP", ". TCP/IP .", {6, 196, 128, 89}},
}};

// The place is relative to the group box, not to the panel. The caption is read as Latin-1, unlike
// a group's title, so it should stay plain ASCII.
struct Radio {
    const char* name;
    const char* caption;
    GroupIndex group;
    QPoint place;
};
constexpr std::array<Radio, 8> kRadios{{
    {"RbSerie", "Serie", kConexion, {8, 18}},
    {"RbTCPIP", "TCP/IP", kConexion, {68, 18}},
    {"RbCOM1", "COM1", kPuerto, {8, 17}},
    {"RbCOM2", "COM2", kPuerto, {68, 17}},
    {"RbCOM3", "COM3", kPuerto, {8, 36}},
    {"RbCOM4", "COM4", kPuerto, {68, 36}},
    {"RbRS485", "RS485", kProtocolo, {8, 22}},
    {"RbRS232", "RS232", kProtocolo, {68, 22}},
}};
constexpr QSize kRadioSize(58, 17);

// The platform's masks "!990.990.990.990;1;_" and "99999;1;_" in Qt's notation, where 9 is a
// required digit and 0 an optional one. Qt keeps a blank at its place only as the mask's blank
// character, so the stored blanks are shown as '_' and stored as blanks again.
const QString kIpMask = QStringLiteral("009.009.009.009;_");
// Five optional digits: the fallback "3404 " fills four, and its trailing blank shows as "3404_".
const QString kPortMask = QStringLiteral("00000;_");
constexpr QChar kMaskBlank = u'_';

// The stored "192.168.  0.  0" is shown as "192.168.__0.__0", which keeps each digit in its place
// under the mask.
void setMaskedText(QLineEdit& field, const QString& text) {
    field.setText(QString(text).replace(u' ', kMaskBlank));
}

// Reads displayText because text() leaves out the mask's blanks, and the stored string would then
// lose its fixed width: "3404_" has to come back as "3404 ".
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

// findChild gives null when no child has both this name and type T, and the result is dereferenced
// at once. The panels must therefore exist before the first call, and a control's name must match
// its table row.
template <typename T> T& control(const QWidget& dialog, const ConnectKey& key) {
    return *dialog.findChild<T*>(QString::fromLatin1(key.control));
}

QLabel* label(QWidget* parent, const QString& text, QPoint place) {
    auto* l = new QLabel(text, parent);
    l->move(place);
    return l;
}

} // namespace

TFrmConfig::TFrmConfig(ui::SettingsStore& store, QWidget* parent)
    : QDialog(parent), m_store(store) {
    FormCreate();
}

void TFrmConfig::FormCreate() {
    setObjectName(QStringLiteral("FrmConfig"));
    setWindowTitle(QStringLiteral("Configura Conexión"));
    setFont(ui::msSansSerifFont());
    resize(kDesignedSize);
    // Its controls stand at fixed places, and the stored size is a little smaller than the
    // window at every closing: the designed size is the least it shrinks to.
    setMinimumSize(kDesignedSize);

    // Both panels come before the steps below: showPreferences looks up the controls of the first,
    // and loadPicture needs the label made by the second.
    buildOptionsPanel();
    buildPicturePanel();
    auto* cerrar =
        ui::placedButton(this, "BtnCerrar", QStringLiteral("Cerrar"), {143, 316, 58, 20});
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
    // then close the dialog.
    cerrar->setAutoDefault(false);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::close);
    // Fills the controls from the table alone, without reading the store.
    showPreferences(false);

    m_firstActivation = new ui::FirstActivation(this, m_store, kConfigSection, kDesignedSize,
                                                [this] { showPreferences(true); });
    m_firstActivation->arm();
    // The picture is decoration: without it the dialog still works, and says what is missing.
    ui::guarded(parentWidget(), [this] { loadPicture(); });
}

void TFrmConfig::buildOptionsPanel() {
    QFrame* panel = ui::sunkenPanel(this, "Panel_Opciones");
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
        // A reference to the array slot, so the group made for the first radio button of a box is
        // found again by the next ones. Boxes without radio buttons, such as the speed's, never
        // get a group.
        ui::RadioGroup*& group = exclusive[r.group];
        if (group == nullptr) {
            group = new ui::RadioGroup(box);
        }
        auto* radio = new QRadioButton(QString::fromLatin1(r.caption), box);
        radio->setObjectName(QString::fromLatin1(r.name));
        radio->setGeometry({r.place, kRadioSize});
        group->add(radio);
    }

    auto* speed = new QComboBox(groups[kVelocidad]);
    speed->setObjectName(QStringLiteral("Edit_Velocidad"));
    speed->setEditable(false);
    // The settings keep the entry's index, not its text, so inserting or reordering speeds would
    // change what stored settings mean.
    speed->addItems({QStringLiteral("4.800"), QStringLiteral("9.600"), QStringLiteral("19.200")});
    speed->setGeometry(10, 16, 108, 21);

    // Shown and stored, never edited: the whole group is disabled.
    QGroupBox* tcpIp = groups[kTcpIp];
    // Children created later in a disabled parent are disabled too. Their values still pass
    // through showPreferences and FormCloseQuery, so they are kept in the settings.
    tcpIp->setEnabled(false);
    label(tcpIp, QStringLiteral("Dirección IP"), {10, 19});
    maskedField(tcpIp, "Edit_IP", kIpMask, {10, 32, 108, 18});
    label(tcpIp, QStringLiteral("Puerto"), {10, 51});
    maskedField(tcpIp, "Edit_Puerto", kPortMask, {10, 64, 44, 18});
    auto* delay = new QLabel(QStringLiteral("25 ms"), tcpIp);
    delay->setObjectName(QStringLiteral("LblRetardo"));
    delay->setFont(ui::verdanaFont(9));
    delay->setAlignment(Qt::AlignCenter);
    delay->setGeometry(58, 51, 64, 12);
    auto* trackBar = new QSlider(Qt::Horizontal, tcpIp);
    trackBar->setObjectName(QStringLiteral("Edit_Retardo_Socket"));
    // The slider forces values into this range: a stored 0 becomes 1 and a stored 25 becomes 10,
    // and the next save writes the corrected value.
    trackBar->setRange(1, 10);
    trackBar->setTickInterval(1);
    trackBar->setTickPosition(QSlider::TicksBelow);
    trackBar->setGeometry(58, 62, 64, 24);
}

void TFrmConfig::buildPicturePanel() {
    QFrame* panel = ui::sunkenPanel(this, "Panel_Imagen");
    panel->setGeometry(154, 5, 182, 293);
    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Image_Conexion"));
    picture->setAlignment(Qt::AlignCenter);
    // contentsRect depends on the panel's size, so the panel's geometry has to be set first.
    picture->setGeometry(panel->contentsRect());
    m_picture = picture;
}

void TFrmConfig::loadPicture() {
    const QImage image = ui::loadBitmap(QString::fromLatin1(kConfigPictureFile));
    // The picture is fitted inside the label with its proportions kept, and the label centres it
    // in any space left over. This relies on the label already having its final size.
    m_picture->setPixmap(QPixmap::fromImage(
        image.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TFrmConfig::showPreferences(bool fromSettings) {
    for (const ConnectKey& k : kConnectKeys) {
        const QString key = QString::fromLatin1(k.key);
        // A lambda, so that the store is asked for an integer only in the List and TrackBar rows;
        // the other kinds read the same key as another type.
        const auto number = [&] {
            return fromSettings ? m_store.IniReadInteger(kConnectSection, key, k.fallback)
                                : k.fallback;
        };
        switch (k.kind) {
        case ControlKind::Radio:
            // In turn, so within a group the last one stored as selected wins.
            control<QRadioButton>(*this, k).setChecked(
                fromSettings ? m_store.IniReadBool(kConnectSection, key, k.fallback != 0)
                             : k.fallback != 0);
            break;
        case ControlKind::List:
            // An index outside the list selects no entry.
            control<QComboBox>(*this, k).setCurrentIndex(number());
            break;
        case ControlKind::MaskedField: {
            const QString fallback = QString::fromLatin1(k.fallbackText);
            setMaskedText(control<QLineEdit>(*this, k),
                          fromSettings ? m_store.IniReadString(kConnectSection, key, fallback)
                                       : fallback);
            break;
        }
        case ControlKind::TrackBar:
            control<QSlider>(*this, k).setValue(number());
            break;
        }
    }
}

// An exception from one write ends the loop, leaving the rows after it unsaved.
void TFrmConfig::FormCloseQuery() {
    m_firstActivation->saveGeometry();
    for (const ConnectKey& k : kConnectKeys) {
        const QString key = QString::fromLatin1(k.key);
        switch (k.kind) {
        case ControlKind::Radio:
            m_store.IniWriteBool(kConnectSection, key, control<QRadioButton>(*this, k).isChecked());
            break;
        case ControlKind::List:
            // With no entry selected this writes -1, which selects no entry again when read back.
            m_store.IniWriteInteger(kConnectSection, key,
                                    control<QComboBox>(*this, k).currentIndex());
            break;
        case ControlKind::MaskedField:
            m_store.IniWriteString(kConnectSection, key, maskedText(control<QLineEdit>(*this, k)));
            break;
        case ControlKind::TrackBar:
            m_store.IniWriteInteger(kConnectSection, key, control<QSlider>(*this, k).value());
            break;
        }
    }
}

// Accepting, rejecting and closing a visible dialog all lead here, so one override covers them.
// The save comes before QDialog::done hides the window.
void TFrmConfig::done(int result) {
    // A settings file that cannot be written must not hold the operator in a modal dialog.
    ui::guarded(this, [this] { FormCloseQuery(); });
    QDialog::done(result);
}

} // namespace probe
