// A download in place of a capture whose marks are not saved asks first.
#include "tests/app/probe_window.h"

#include <gtest/gtest.h>

namespace {

// Downloads once to get a capture, puts one mark on it through the document, then downloads twice
// more: the first stopped by Cancel, the second let through by Discard. The counts of questions
// and log lines tell what each press did.
TEST(MarksDownload, ADownloadOverUnsavedMarksAsksAndCancelarSendsNothing) {
    ProbeWindow p;
    p.click("connectButton");
    p.click("downloadButton");
    ASSERT_TRUE(p.w->document().hasCapture());
    EXPECT_TRUE(p.fx.dialogs().saveQuestions.isEmpty());
    p.w->document().setMarks({{5000, "M1", "a revisar"}});
    // Counted after the first download has logged its own lines, so a longer log further down
    // would come from the second press.
    const int logLines = static_cast<int>(p.log().size());

    p.fx.dialogs().saveAnswer = ui::Dialogs::SaveAnswer::Cancel;
    p.click("downloadButton");
    EXPECT_EQ(p.fx.dialogs().saveQuestions,
              QStringList{QStringLiteral("¿Guardar las marcas de la captura?")});
    EXPECT_EQ(p.w->document().marks().size(), 1U);
    EXPECT_EQ(static_cast<int>(p.log().size()), logLines); // no command was sent

    p.fx.dialogs().saveAnswer = ui::Dialogs::SaveAnswer::Discard;
    p.click("downloadButton");
    EXPECT_EQ(p.fx.dialogs().saveQuestions.size(), 2);
    EXPECT_TRUE(p.w->document().marks().empty());
    EXPECT_TRUE(p.log().last().contains(QStringLiteral("Descargada tabla de valores")))
        << p.log().last().toStdString();
}

} // namespace
