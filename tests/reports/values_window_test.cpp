/*
 * Checks the window that lists a capture's values as text: its design, its lines, when it appears
 * and how it keeps its geometry. Lines reach it in three ways: showReport is handed them,
 * showValues takes them from the document, and a new capture in the document brings them up
 * without a call to the window. Both Cerrar controls only hide it, while close() also stores the
 * geometry and is refused when that fails.
 */
#include "reports/ui/values_window.h"

#include "capture/capture_document.h"
#include "reports/values_report.h"
#include "tests/support/find_control.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/temp_dir.h"
#include "ui/settings_store.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The expected lines come from the same report function that the exact text tests would use, so
// these tests cover which capture is listed and not how it is worded.
QStringList reportOf(const capture::Channels& channels) {
    QStringList lines;
    for (const std::string& line : reports::valuesReport(channels)) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

class ValuesWindowTest : public ::testing::Test {
protected:
    QListWidget& lineList() const { return child<QListWidget>(*m_view, "lineList"); }

    QStringList listedTexts() const {
        QStringList texts;
        for (int i = 0; i < lineList().count(); ++i) {
            texts.append(lineList().item(i)->text());
        }
        return texts;
    }

    // Separate from the fixture's construction so that a test can first write settings to the file
    // or choose another path. The view gets references to the store and the document, so both have
    // to outlive it.
    void makeView(const QString& settingsPath) {
        m_store = std::make_unique<ui::SettingsStore>(settingsPath);
        m_view = std::make_unique<reports::ValuesWindow>(*m_store, m_document);
    }

    // The order of the members matters: the path is made from the folder, so the folder comes
    // first, and the view comes after the store and the document so that it is destroyed before
    // them.
    TempDir m_dir;
    QString m_settingsPath = QString::fromStdString(m_dir.file("quonstrel.cfg"));
    RecordingDialogs m_dialogs;
    capture::CaptureDocument m_document;
    std::unique_ptr<ui::SettingsStore> m_store;
    std::unique_ptr<reports::ValuesWindow> m_view;
    // The head of a report for one channel. The last line holds a character of two bytes in UTF-8,
    // so it shows whether the text is decoded properly on its way into the list.
    const std::vector<std::string> m_lines{" ", "[ Channel 1 ]", " ",
                                           "N\xC2\xBA nRTCC nTime nRTCC nTime"};
};

TEST_F(ValuesWindowTest, IsBuiltAsDesigned) {
    makeView(m_settingsPath);
    EXPECT_EQ(m_view->windowTitle(), QStringLiteral("Valores"));
    const Qt::WindowFlags flags = m_view->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(m_view->size(), QSize(365, 476));

    const QFont font = lineList().font();
    EXPECT_EQ(font.pixelSize(), 11);
    // QFontInfo describes the font really in use, which may be a substitute for the one asked for.
    // The columns of the report line up only if that one has a fixed pitch.
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << font.family().toStdString();
    auto* panel = m_view->findChild<QWidget*>(QStringLiteral("buttonPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->height(), 56);
    auto* button = m_view->findChild<QPushButton*>(QStringLiteral("closeButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parentWidget(), panel);
    EXPECT_EQ(button->text(), QStringLiteral("Cerrar"));
    auto* menu = m_view->findChild<QMenuBar*>(QStringLiteral("menuBar"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Cerrar"));
}

TEST_F(ValuesWindowTest, ShowsTheLinesWithoutDoublingThem) {
    makeView(m_settingsPath);
    EXPECT_FALSE(m_view->isVisible());
    m_view->showReport(m_lines);
    EXPECT_TRUE(m_view->isVisible());
    EXPECT_FALSE(m_view->isModal());
    const QStringList expected{" ", "[ Channel 1 ]", " ",
                               QStringLiteral(u"Nº nRTCC nTime nRTCC nTime")};
    EXPECT_EQ(listedTexts(), expected);
    // Rows of the designed 11 pixels at least, and tall enough for the face's whole line.
    const int rowHeight = lineList().item(3)->sizeHint().height();
    EXPECT_GE(rowHeight, 11);
    EXPECT_GE(rowHeight, lineList().fontMetrics().height() + 2);

    // A second report replaces the first; if it were added, the list would hold eight lines
    // instead of four.
    m_view->showReport(m_lines);
    EXPECT_EQ(listedTexts(), expected);
}

TEST_F(ValuesWindowTest, ShowValuesListsTheDocumentsCapture) {
    makeView(m_settingsPath);
    m_view->showValues();
    // An empty channel still takes five lines: the title of channel 1 is item 1 and that of
    // channel 2 is item 6, so three channels make 15.
    EXPECT_EQ(lineList().count(), 15);
    EXPECT_EQ(lineList().item(6)->text(), QStringLiteral("[ Channel 2 ]"));
    EXPECT_TRUE(m_view->isVisible());
}

// Every new capture in the document is listed and brought to the front; a change of options
// alone or of the reference is not a new capture.
TEST_F(ValuesWindowTest, FollowsEachNewCaptureOfTheDocument) {
    makeView(m_settingsPath);
    capture::Channels channels{};
    channels[0].active = channels[0].rising = true;
    channels[0].edges[0] = {0, 1234, 0, 5678};
    // Changes the options and then the reference, neither of which may bring up the window. The
    // reference even holds the same channels as the capture that follows, so it is the kind of
    // change that counts and not the data.
    m_document.setOptionsByte(1, capture::kActiveBit);
    m_document.setReference(channels, QStringLiteral("golden.qcap"));
    EXPECT_FALSE(m_view->isVisible());

    m_document.replaceCapture(channels,
                              {capture::CaptureSource::Kind::File, QStringLiteral("c.qcap")});
    EXPECT_TRUE(m_view->isVisible());
    const QStringList loaded = listedTexts();
    EXPECT_EQ(loaded, reportOf(channels));

    // Hidden again so that the next check can only pass if the trimmed capture itself brings the
    // window up.
    m_view->hide();
    capture::EdgeTables trimmed{};
    trimmed[0][0] = {0, 2000, 0, 3000};
    m_document.replaceWithTrimmed(trimmed);
    EXPECT_TRUE(m_view->isVisible());
    // Trimming replaces the edges and keeps the channel's flags, so the expected report needs only
    // the new edges of channel 0.
    channels[0].edges = trimmed[0];
    EXPECT_EQ(listedTexts(), reportOf(channels));
    // Shows that the list really changed; otherwise two equal reports would hide a missed update.
    EXPECT_NE(listedTexts(), loaded);
}

TEST_F(ValuesWindowTest, CerrarHidesWithoutStoringAnything) {
    makeView(m_settingsPath);
    m_view->showReport(m_lines);
    auto* button = m_view->findChild<QPushButton*>(QStringLiteral("closeButton"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(m_view->isVisible());

    m_view->show();
    m_view->findChild<QMenuBar*>(QStringLiteral("menuBar"))->actions().first()->trigger();
    EXPECT_FALSE(m_view->isVisible());

    // The file did not exist at the start, so its absence shows that neither showing the window
    // nor hiding it by button or menu wrote any settings.
    EXPECT_FALSE(QFileInfo::exists(m_settingsPath));
    EXPECT_EQ(listedTexts().size(), 4); // hiding keeps the content
}

TEST_F(ValuesWindowTest, RestoresOnFirstShowAndStoresOnTitleBarClose) {
    // Written before the view is made, through stores of their own, so the view's store has to
    // find the values in the file.
    ui::SettingsStore(m_settingsPath).writeInteger("ViewForm", "Width", 300);
    ui::SettingsStore(m_settingsPath).writeInteger("ViewForm", "Height", 200);
    makeView(m_settingsPath);
    m_view->showReport(m_lines);
    EXPECT_EQ(m_view->size(), QSize(306, 204)); // the stored size is 6 by 4 smaller

    m_view->move(20, 30);
    m_view->resize(410, 330);
    EXPECT_TRUE(m_view->close());
    EXPECT_FALSE(m_view->isVisible());
    EXPECT_TRUE(m_dialogs.errors.isEmpty());
    // A new store reads what really reached the file: 410 - 6 = 404 and 330 - 4 = 326, with the
    // position unchanged.
    ui::SettingsStore saved(m_settingsPath);
    EXPECT_EQ(saved.readInteger("ViewForm", "Width", -1), 404);
    EXPECT_EQ(saved.readInteger("ViewForm", "Height", -1), 326);
    EXPECT_EQ(saved.readInteger("ViewForm", "Left", -1), 20);
    EXPECT_EQ(saved.readInteger("ViewForm", "Top", -1), 30);

    // Reopened: the same content, and no second restore of the geometry.
    m_view->show();
    EXPECT_EQ(m_view->size(), QSize(410, 330));
    EXPECT_EQ(listedTexts().size(), 4);
    EXPECT_EQ(listedTexts().at(1), QStringLiteral("[ Channel 1 ]"));
}

TEST_F(ValuesWindowTest, ASettingsFileThatCannotBeWrittenKeepsTheWindowOpen) {
    const QString path = QString::fromStdString(m_dir.file("missing/quonstrel.cfg"));
    makeView(path);
    m_view->showReport(m_lines);
    // close() returns false when the window turns the request down. Here the geometry could not be
    // stored, so the window stays open and the error is reported once.
    EXPECT_FALSE(m_view->close());
    EXPECT_TRUE(m_view->isVisible());
    EXPECT_EQ(m_dialogs.errors, QStringList{QStringLiteral("Unable to write to ") + path +
                                            QStringLiteral(": No such file or directory")});
}

} // namespace
