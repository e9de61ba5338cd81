/*
 * Drives the trim dialog through its controls and checks its design, what it restores on opening
 * and what it stores on closing. Settings are written, or another settings file is chosen, before
 * open(), because the dialog takes its state from the store as it opens. The entries are kept as
 * raw text, whether or not they are numbers. The stored width and height are 6 and 4 less than
 * those of the dialog, so both directions of that conversion are checked.
 */
#include "reports/ui/trim_dialog.h"

#include "tests/support/dialog_fixture.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The section of the settings file that holds the dialog's entries, check box and geometry.
const QString kSection = QStringLiteral("EditDataForm");

class TrimDialogTest : public DialogFixture<reports::TrimDialog> {
protected:
    // Replaces an entry's text as the operator would, by typing.
    void type(const char* entry, const QString& text) {
        auto& edit = control<QLineEdit>(entry);
        // Typing alone would insert into the old text. Deleting the selection first also leaves
        // the entry empty when the new text is.
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, text);
    }

    QString storedText(const char* key) {
        // The fallback "-" differs from the texts the tests type, so an entry that was not stored
        // fails the comparison.
        return m_store->readString(kSection, QString::fromLatin1(key), QStringLiteral("-"));
    }
    int storedInteger(const char* key) {
        return m_store->readInteger(kSection, QString::fromLatin1(key), -999);
    }
};

TEST_F(TrimDialogTest, IsBuiltAsDesigned) {
    open();
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Editar Datos descargados"));
    EXPECT_EQ(m_dialog->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(m_dialog->font().pixelSize(), 11);
    EXPECT_EQ(control<QLabel>("startLabel").text(), QStringLiteral("Eliminar mS al inicio : "));
    EXPECT_EQ(control<QLabel>("endLabel").text(), QStringLiteral("Eliminar mS al final : "));
    EXPECT_EQ(control<QPushButton>("runButton").text(), QStringLiteral("Ejecutar"));
    EXPECT_EQ(control<QPushButton>("cancelButton").text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(control<QFrame>("bevel").frameShape(), QFrame::HLine);
    const auto& check = control<QCheckBox>("adjustOriginBox");
    EXPECT_EQ(check.text(), QStringLiteral("Ajustar a minimo Inicio"));
    EXPECT_EQ(check.layoutDirection(), Qt::RightToLeft); // the caption left of the box

    // Each label stands left of its entry, and the bevel under both.
    const auto& start = control<QLineEdit>("startField");
    const auto& end = control<QLineEdit>("endField");
    EXPECT_LT(control<QLabel>("startLabel").geometry().right(), start.x());
    EXPECT_LT(start.geometry().bottom(), end.y());
    EXPECT_GT(control<QFrame>("bevel").y(), end.geometry().bottom());

    // The tab order: the entries, the buttons, then the check box.
    std::vector<std::string> order;
    // The focus chain is a ring, so the walk ends when it comes back to its first widget. The test
    // has to be at the bottom of the loop, as it would already be met before the first step.
    QWidget* w = &control<QLineEdit>("startField");
    do {
        // The chain also holds widgets that Tab does not stop at, such as the labels; they are
        // passed over.
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->isEnabled()) {
            order.push_back(w->objectName().toStdString());
        }
        w = w->nextInFocusChain();
    } while (w != &control<QLineEdit>("startField"));
    EXPECT_EQ(order, (std::vector<std::string>{"startField", "endField", "runButton",
                                               "cancelButton", "adjustOriginBox"}));
}

TEST_F(TrimDialogTest, FirstRunRestoresTheDefaults) {
    open();
    EXPECT_EQ(m_dialog->pos(), QPoint(0, 0));
    // The stored defaults are 210 x 358, not the designed 338 x 210; the controls still fit.
    EXPECT_EQ(m_dialog->size(), QSize(210, 358));
    // A minimum wider than 210 would mean that the controls do not fit the stored default width.
    EXPECT_LE(m_dialog->minimumSizeHint().width(), 210);
    EXPECT_EQ(control<QLineEdit>("startField").text(), QStringLiteral("0"));
    EXPECT_EQ(control<QLineEdit>("endField").text(), QStringLiteral("0"));
    EXPECT_FALSE(control<QCheckBox>("adjustOriginBox").isChecked());
}

TEST_F(TrimDialogTest, RestoresTheStoredEntriesAsTheyWereTyped) {
    m_store->writeInteger(kSection, QStringLiteral("Left"), 15);
    m_store->writeInteger(kSection, QStringLiteral("Top"), 25);
    m_store->writeInteger(kSection, QStringLiteral("Width"), 400);
    m_store->writeInteger(kSection, QStringLiteral("Height"), 250);
    // The leading blank and the word "dos" would be lost if the dialog turned its entries into
    // numbers on the way.
    m_store->writeString(kSection, QStringLiteral("xIni"), QStringLiteral(" 12"));
    m_store->writeString(kSection, QStringLiteral("xFin"), QStringLiteral("dos"));
    m_store->writeBool(kSection, QStringLiteral("ajIni"), true);
    open();
    EXPECT_EQ(m_dialog->pos(), QPoint(15, 25));
    // The stored size is the window's less 6 by 4.
    EXPECT_EQ(m_dialog->size(), QSize(406, 254));
    EXPECT_EQ(m_dialog->startText(), QStringLiteral(" 12"));
    EXPECT_EQ(m_dialog->endText(), QStringLiteral("dos"));
    EXPECT_TRUE(m_dialog->adjustOrigin());
}

TEST_F(TrimDialogTest, EveryWayOfClosingStoresTheEntriesAsTyped) {
    using Close = std::function<void(reports::TrimDialog&)>;
    // The ways of closing, with the result each must give: only Ejecutar accepts. The result is
    // all that may differ, as the same entries and geometry are stored in each case.
    const struct {
        const char* way;
        Close closeIt;
        int result;
    } ways[] = {
        {"Ejecutar", [](auto& d) { child<QPushButton>(d, "runButton").click(); },
         QDialog::Accepted},
        {"Cancelar", [](auto& d) { child<QPushButton>(d, "cancelButton").click(); },
         QDialog::Rejected},
        {"the close box", [](auto& d) { d.close(); }, QDialog::Rejected},
        {"Escape", [](auto& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
    };
    int n = 0;
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        open();
        // The values depend on n, so what an earlier pass stored cannot pass for this one's. Pass
        // 1 types "1x" and "-1", clears the box and makes the dialog 301 wide.
        type("startField", QString::number(n) + QStringLiteral("x"));
        type("endField", QStringLiteral("-") + QString::number(n));
        control<QCheckBox>("adjustOriginBox").setChecked(n % 2 == 0);
        m_dialog->move(10 + n, 20);
        m_dialog->resize(300 + n, 240);
        w.closeIt(*m_dialog);
        EXPECT_FALSE(m_dialog->isVisible());
        EXPECT_EQ(m_dialog->result(), w.result);
        EXPECT_EQ(storedText("xIni"), QString::number(n) + QStringLiteral("x"));
        EXPECT_EQ(storedText("xFin"), QStringLiteral("-") + QString::number(n));
        // The fallback is the opposite of the expected value, so a missing key fails in every
        // pass.
        EXPECT_EQ(m_store->readBool(kSection, QStringLiteral("ajIni"), n % 2 != 0), n % 2 == 0);
        EXPECT_EQ(storedInteger("Left"), 10 + n);
        EXPECT_EQ(storedInteger("Top"), 20);
        // 300 + n less 6, and below it 240 less 4. The position is stored unchanged.
        EXPECT_EQ(storedInteger("Width"), 294 + n);
        EXPECT_EQ(storedInteger("Height"), 236);
        ++n;
    }
    EXPECT_TRUE(m_dialogs.errors.isEmpty());
}

TEST_F(TrimDialogTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheDialogStillCloses) {
    // The path leads through a folder that the test does not make, so the settings cannot be
    // written.
    const QString path = QString::fromStdString(m_dir.file("missing/quonstcfg"));
    useSettingsFile(path);
    open();
    type("startField", QStringLiteral("5"));
    child<QPushButton>(*m_dialog, "runButton").click();
    EXPECT_FALSE(m_dialog->isVisible());
    // The failed write changes neither the result nor the entry, so the caller can still go on
    // with the trim.
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog->startText(), QStringLiteral("5"));
    // The file and the system's reason.
    ASSERT_EQ(m_dialogs.errors.size(), 1);
    // Only the start is compared; the system's reason follows it and its wording is left open.
    EXPECT_TRUE(m_dialogs.errors.first().startsWith(QStringLiteral("Unable to write to ") + path +
                                                    QStringLiteral(": ")))
        << m_dialogs.errors.first().toStdString();
}

} // namespace
