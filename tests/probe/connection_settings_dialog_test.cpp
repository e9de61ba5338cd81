/*
 * Drives the connection settings dialog through its widgets and compares them with the settings
 * file behind it. The usual round is to write keys to the store, open the dialog, which reads
 * them, act on its controls, close it, which writes them all back, and read the keys again. Keys
 * must therefore be written before opening and checked after closing. Other tests cover the
 * layout, the exclusion between radio buttons, a settings file or picture that cannot be reached,
 * and the restored window position.
 */
#include "probe/windows/connection_settings_dialog.h"

#include "tests/support/dialog_fixture.h"
#include "tests/support/temp_dir.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kPorts[] = {"com1Radio", "com2Radio", "com3Radio", "com4Radio"};

// The "Connect" keys as the dialog writes them on a first run, in its order.
const QStringList kFirstRunConnect{
    "Serie=1",      "TCPIP=0",        "COM1=1",  "COM2=0",  "COM3=0",
    "COM4=0",       "Velocidad=1",    "RS485=0", "RS232=1", "IP=192.168.  0.  0",
    "Puerto=3404 ", "RetardoSocket=5"};

// Adds access to the store and the raw file to the shared dialog fixture. Reading keys through the
// store shows single values; reading the file's lines also shows the order of keys and sections.
class ConnectionSettingsDialogTest : public DialogFixture<probe::ConnectionSettingsDialog> {
protected:
    ui::SettingsStore& store() { return *m_store; }
    bool checked(const char* radio) { return control<QRadioButton>(radio).isChecked(); }

    // The settings file's lines without their line ends.
    QStringList fileLines() const {
        QFile file(m_path);
        // An ASSERT would not compile here, as it returns nothing from a function that returns a
        // list. After a failed open the reading goes on with no data and gives an empty list, so
        // the caller's comparison fails too.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        // The last line end leaves an empty piece after the split. Only that one is dropped; the
        // blank line between two sections stays and is part of what the tests compare.
        if (!lines.isEmpty() && lines.back().isEmpty()) {
            lines.pop_back();
        }
        return lines;
    }

    void write(const char* key, const QString& value) {
        m_store->writeString(QStringLiteral("Connect"), QString::fromLatin1(key), value);
    }
    QString stored(const char* key) {
        // The fallback text is one the dialog does not store, so a key that was not written cannot
        // pass for a stored value.
        return m_store->readString(QStringLiteral("Connect"), QString::fromLatin1(key),
                                   QStringLiteral("(none)"));
    }
};

TEST_F(ConnectionSettingsDialogTest, IsBuiltAsDesigned) {
    open();
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Configura Conexión"));
    EXPECT_EQ(m_dialog->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(m_dialog->font().pixelSize(), 11);
    const struct {
        const char* name;
        const char* title;
        QRect place;
    } groups[] = {
        {"connectionGroup", ". Conexión .", {6, 4, 128, 41}},
        {"portGroup", ". Puerto .", {6, 45, 128, 58}},
        {"speedGroup", ". Velocidad .", {6, 103, 128, 43}},
        {"protocolGroup", ". Protocolo .", {6, 146, 128, 50}},
        {"tcpIpGroup", ". TCP/IP .", {6, 196, 128, 89}},
    };
    for (const auto& g : groups) {
        const auto& box = control<QGroupBox>(g.name);
        EXPECT_EQ(box.title(), QString::fromUtf8(g.title));
        EXPECT_EQ(box.geometry(), g.place) << g.name;
        // The TCP/IP group alone starts disabled, since a first run selects the serial connection.
        EXPECT_EQ(box.isEnabled(), std::string(g.name) != "tcpIpGroup") << g.name;
    }
    EXPECT_EQ(control<QWidget>("optionsPanel").geometry(), QRect(6, 5, 140, 293));
    EXPECT_EQ(control<QWidget>("picturePanel").geometry(), QRect(154, 5, 182, 293));
    const auto& closeButton = control<QPushButton>("closeButton");
    EXPECT_EQ(closeButton.text(), QStringLiteral("Cerrar"));
    EXPECT_EQ(closeButton.geometry(), QRect(143, 316, 58, 20));

    const auto& speed = control<QComboBox>("speedList");
    EXPECT_FALSE(speed.isEditable());
    ASSERT_EQ(speed.count(), 3);
    EXPECT_EQ(speed.itemText(0), QStringLiteral("4.800"));
    EXPECT_EQ(speed.itemText(2), QStringLiteral("19.200"));
    const auto& trackBar = control<QSlider>("socketDelaySlider");
    EXPECT_EQ(trackBar.minimum(), 1);
    EXPECT_EQ(trackBar.maximum(), 10);
    EXPECT_EQ(trackBar.tickInterval(), 1);
    EXPECT_EQ(trackBar.tickPosition(), QSlider::TicksBelow);
    const auto& delay = control<QLabel>("socketDelayLabel");
    // The label shows a time, not the slider's position, which is 5 on a first run.
    EXPECT_EQ(delay.text(), QStringLiteral("25 ms"));
    EXPECT_EQ(delay.font().pixelSize(), 9);
    EXPECT_EQ(delay.font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(delay.alignment(), Qt::AlignCenter);

    // The picture, scaled into its panel.
    const QPixmap picture = control<QLabel>("picture").pixmap();
    ASSERT_FALSE(picture.isNull());
    // The limits are the picture panel's 182 by 293 less two pixels each way. They are upper
    // bounds because scaling may leave one side shorter.
    EXPECT_LE(picture.width(), 180);
    EXPECT_LE(picture.height(), 291);
    EXPECT_TRUE(m_dialogs.errors.isEmpty()) << m_dialogs.errors.join('\n').toStdString();
}

TEST_F(ConnectionSettingsDialogTest, FirstRunShowsTheDefaultsAndClosingWritesAllSixteenKeys) {
    open();
    EXPECT_EQ(m_dialog->pos(), QPoint(0, 0));
    // The file holds smaller numbers than the dialog's size: a width of 352 is stored as 346 and a
    // height of 385 as 381, so 6 and 4 less. Comparing the two directly would look like an error.
    EXPECT_EQ(m_dialog->size(), QSize(352, 385));
    for (const char* on : {"serialRadio", "com1Radio", "rs232Radio"}) {
        EXPECT_TRUE(checked(on)) << on;
    }
    for (const char* off : {"tcpIpRadio", "com2Radio", "com3Radio", "com4Radio", "rs485Radio"}) {
        EXPECT_FALSE(checked(off)) << off;
    }
    EXPECT_EQ(control<QComboBox>("speedList").currentText(), QStringLiteral("9.600"));
    // Blanks in the masked fields are shown as underscores but stored as spaces: "192.168.__0.__0"
    // on screen is "192.168.  0.  0" in the file, and "3404_" is "3404 ".
    EXPECT_EQ(control<QLineEdit>("ipField").displayText(), QStringLiteral("192.168.__0.__0"));
    EXPECT_EQ(control<QLineEdit>("tcpPortField").displayText(), QStringLiteral("3404_"));
    EXPECT_EQ(control<QSlider>("socketDelaySlider").value(), 5);

    EXPECT_TRUE(m_dialog->close());
    EXPECT_FALSE(m_dialog->isVisible());
    // Four window keys and twelve connection keys make the sixteen. The comparison is of whole
    // lines, so a changed order, a missing blank line or a lost trailing space fails it.
    const QStringList expected =
        QStringList{"[ConfigForm]", "Left=0", "Top=0", "Width=346", "Height=381", "", "[Connect]"} +
        kFirstRunConnect;
    EXPECT_EQ(fileLines(), expected);
}

TEST_F(ConnectionSettingsDialogTest, WithinAGroupTheLastKeyStoredAsSelectedWins) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> stored;
        const char* selectedPort; // nullptr: none
        QStringList portsAfter;   // COM1..COM4 as stored after closing
    };
    // A missing COM1 counts as selected, so the first case really has three selected ports and the
    // last of them, COM3, wins. Setting all four to 0 overrides that default and leaves no port
    // selected. Any doubt about 2 is settled by the third case: it selects COM4 and is stored back
    // as 1.
    const Case cases[] = {
        {"COM2 and COM3 both stored as selected",
         {{"COM2", "1"}, {"COM3", "1"}},
         "com3Radio",
         {"0", "0", "1", "0"}},
        {"all four port keys stored as not selected",
         {{"COM1", "0"}, {"COM2", "0"}, {"COM3", "0"}, {"COM4", "0"}},
         nullptr,
         {"0", "0", "0", "0"}},
        {"COM1 by default and COM4 stored as 2",
         {{"COM4", "2"}},
         "com4Radio",
         {"0", "0", "0", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a file of its own. In a shared one, the port keys written on closing
        // would replace the defaults the next case counts on.
        useSettingsFile(QString::fromStdString(m_dir.file(std::string("cfg-") + c.name)));
        for (const auto& [key, value] : c.stored) {
            write(key, QString::fromLatin1(value));
        }
        open();
        for (const char* port : kPorts) {
            // The null check must come first: comparing a std::string with a null pointer is
            // undefined.
            EXPECT_EQ(checked(port),
                      c.selectedPort != nullptr && std::string(port) == c.selectedPort)
                << port;
        }
        // The other groups keep their own selection.
        EXPECT_TRUE(checked("serialRadio"));
        EXPECT_TRUE(checked("rs232Radio"));
        m_dialog->close();
        QStringList after;
        for (const char* key : {"COM1", "COM2", "COM3", "COM4"}) {
            after << stored(key);
        }
        EXPECT_EQ(after, c.portsAfter);
    }
}

TEST_F(ConnectionSettingsDialogTest, SpeedIndexOutsideTheListIsNoSelectionStoredAsMinusOne) {
    // The list has three entries, so 0 to 2 are kept. 3 and -5 are numbers outside it: they select
    // nothing and are stored as -1, which then reads back the same way. Text that is no number
    // falls back to the default index 1 instead.
    const struct {
        const char* stored;
        int shown;
        const char* after;
    } cases[] = {{"0", 0, "0"},    {"2", 2, "2"},    {"3", -1, "-1"},
                 {"-5", -1, "-1"}, {"-1", -1, "-1"}, {"abc", 1, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        write("Velocidad", QString::fromLatin1(c.stored));
        open();
        EXPECT_EQ(control<QComboBox>("speedList").currentIndex(), c.shown);
        m_dialog->close();
        EXPECT_EQ(stored("Velocidad"), QString::fromLatin1(c.after));
    }
}

TEST_F(ConnectionSettingsDialogTest, FieldTextsAndTheTrackBarAreStoredBackAsTheyWereRead) {
    // The padding is part of the value: "   7 " has blanks on both sides of its digit and must
    // return unchanged, as must a field filled to its last place. The delays 1 and 10 are the
    // slider's two ends.
    const struct {
        const char* ip;
        const char* port;
        const char* delay;
    } cases[] = {
        {"192.168.  0.  0", "3404 ", "5"},
        {"  1. 22.255.  9", "   7 ", "1"},
        {"255.255.255.255", "12345", "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ip);
        write("IP", QString::fromLatin1(c.ip));
        write("Puerto", QString::fromLatin1(c.port));
        write("RetardoSocket", QString::fromLatin1(c.delay));
        open();
        m_dialog->close();
        EXPECT_EQ(stored("IP"), QString::fromLatin1(c.ip));
        EXPECT_EQ(stored("Puerto"), QString::fromLatin1(c.port));
        EXPECT_EQ(stored("RetardoSocket"), QString::fromLatin1(c.delay));
    }
}

TEST_F(ConnectionSettingsDialogTest, RadioButtonsExcludeEachOtherWithinTheirGroupOnly) {
    open();
    // Port, connection and protocol are separate groups, so each click is followed by a look at
    // the neighbouring groups as well as its own.
    QTest::mouseClick(&control<QRadioButton>("com2Radio"), Qt::LeftButton);
    EXPECT_TRUE(checked("com2Radio"));
    EXPECT_FALSE(checked("com1Radio"));
    EXPECT_TRUE(checked("serialRadio"));
    EXPECT_TRUE(checked("rs232Radio"));

    // A click on the selected one keeps it.
    QTest::mouseClick(&control<QRadioButton>("com2Radio"), Qt::LeftButton);
    EXPECT_TRUE(checked("com2Radio"));

    QTest::mouseClick(&control<QRadioButton>("tcpIpRadio"), Qt::LeftButton);
    EXPECT_TRUE(checked("tcpIpRadio"));
    EXPECT_FALSE(checked("serialRadio"));
    EXPECT_TRUE(checked("com2Radio"));

    // Deselecting one (only the program does) selects no other.
    control<QRadioButton>("tcpIpRadio").setChecked(false);
    // An exclusive Qt button group ignores a request to uncheck its checked button, so this
    // expectation would fail if the dialog relied on one. The empty state has to be reachable,
    // because a file with all of a group's keys at 0 is shown that way.
    EXPECT_FALSE(checked("serialRadio"));
    EXPECT_FALSE(checked("tcpIpRadio"));
}

TEST_F(ConnectionSettingsDialogTest, EveryWayOfClosingStores) {
    const std::vector<std::pair<const char*, std::function<void(probe::ConnectionSettingsDialog&)>>>
        ways{
            {"Cerrar",
             [](probe::ConnectionSettingsDialog& d) {
                 child<QPushButton>(d, "closeButton").click();
             }},
            {"the close box", [](probe::ConnectionSettingsDialog& d) { d.close(); }},
            {"Escape",
             [](probe::ConnectionSettingsDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        };
    // Serves as both list index and position offset, so each pass stores a different speed and
    // Left (30, 31, 32). A way of closing that stored nothing would leave the previous pass's
    // values and fail.
    int speed = 0;
    for (const auto& [way, closeIt] : ways) {
        SCOPED_TRACE(way);
        open();
        control<QComboBox>("speedList").setCurrentIndex(speed);
        QTest::mouseClick(&control<QRadioButton>("rs485Radio"), Qt::LeftButton);
        m_dialog->move(30 + speed, 40);
        closeIt(*m_dialog);
        EXPECT_FALSE(m_dialog->isVisible());
        EXPECT_EQ(stored("Velocidad"), QString::number(speed));
        EXPECT_EQ(stored("RS485"), QStringLiteral("1"));
        EXPECT_EQ(stored("RS232"), QStringLiteral("0"));
        // The fallback of -1 cannot be mistaken for one of the positions used here.
        EXPECT_EQ(store().readInteger(QStringLiteral("ConfigForm"), QStringLiteral("Left"), -1),
                  30 + speed);
        // Puts the protocol keys back, so that the next pass finds RS232 selected and has to store
        // the change to RS485 itself.
        write("RS232", QStringLiteral("1"));
        write("RS485", QStringLiteral("0"));
        ++speed;
    }
}

TEST_F(ConnectionSettingsDialogTest,
       ASettingsFileThatCannotBeWrittenIsReportedAndTheDialogStillCloses) {
    // The directory "missing" is not created, so the file cannot be either. Opening only reads and
    // falls back to defaults; the single error expected below comes from the write on closing.
    const QString path = QString::fromStdString(m_dir.file("missing/quonstcfg"));
    useSettingsFile(path);
    open();
    child<QPushButton>(*m_dialog, "closeButton").click();
    EXPECT_FALSE(m_dialog->isVisible());
    // The file and the system's reason.
    ASSERT_EQ(m_dialogs.errors.size(), 1);
    EXPECT_TRUE(m_dialogs.errors.first().startsWith(QStringLiteral("Unable to write to ") + path +
                                                    QStringLiteral(": ")))
        << m_dialogs.errors.first().toStdString();
}

TEST_F(ConnectionSettingsDialogTest, AMissingPictureIsReportedAndTheDialogStillWorks) {
    TempDir empty;
    const QString previous = QDir::currentPath();
    // The picture is looked up from the current directory, so an empty one makes it missing. The
    // directory belongs to the whole process and is restored right after opening, before any check
    // can end the test early.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(empty.path().string())));
    write("COM4", QStringLiteral("1"));
    open();
    QDir::setCurrent(previous);
    ASSERT_EQ(m_dialogs.errors.size(), 1);
    EXPECT_TRUE(m_dialogs.errors.front().startsWith(QStringLiteral("Cannot open file ")));
    EXPECT_TRUE(m_dialogs.errors.front().endsWith(QStringLiteral("IMG_CONEXION.bmp")));
    EXPECT_TRUE(control<QLabel>("picture").pixmap().isNull());
    EXPECT_TRUE(checked("com4Radio"));
    m_dialog->close();
    EXPECT_EQ(stored("RetardoSocket"), QStringLiteral("5"));
}

TEST_F(ConnectionSettingsDialogTest,
       TheRestoredPlaceHoldsWhenAWindowManagerMovedTheDialogOnShowing) {
    store().writeInteger(QStringLiteral("ConfigForm"), QStringLiteral("Left"), 40);
    store().writeInteger(QStringLiteral("ConfigForm"), QStringLiteral("Top"), 50);
    open();
    EXPECT_EQ(m_dialog->pos(), QPoint(40, 50));
    // Centred over its parent by the window manager, before it was first activated.
    m_dialog->move(300, 200);
    // The first activation puts the dialog back at its stored place; later ones must leave it
    // alone, or it would jump back each time the operator returned to it. sendEvent delivers
    // before it returns, so the position can be checked at once, and the same event object can be
    // sent twice.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(m_dialog.get(), &activate);
    EXPECT_EQ(m_dialog->pos(), QPoint(40, 50));
    // Later the operator moves it where they like.
    m_dialog->move(310, 210);
    QApplication::sendEvent(m_dialog.get(), &activate);
    EXPECT_EQ(m_dialog->pos(), QPoint(310, 210));
}

} // namespace
