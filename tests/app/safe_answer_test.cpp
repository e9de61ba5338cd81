// The confirmations that guard what cannot be undone, answered with the real boxes and keys.
#include "capture/capture_document.h"
#include "tests/app/probe_window.h"
#include "tests/support/when_modal.h"
#include "ui/dialogs.h"

#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Enter or Escape alone on "Reiniciar Sonda"'s or "Enviar Conf."'s box sends nothing: the
// probe keeps the table it recorded and its options.
TEST(SafeAnswer, EnterOrEscapeOnAGuardingBoxSendsNothing) {
    const struct {
        const char* button;
        Qt::Key key;
    } cases[] = {
        {"resetButton", Qt::Key_Return},         {"resetButton", Qt::Key_Enter},
        {"resetButton", Qt::Key_Escape},         {"uploadOptionsButton", Qt::Key_Return},
        {"uploadOptionsButton", Qt::Key_Escape},
    };
    for (const auto& c : cases) {
        // QTest::toString hands over a copy of its own, which is ours to free.
        const std::unique_ptr<char[]> keyName(QTest::toString(c.key));
        SCOPED_TRACE(std::string(c.button) + " " + keyName.get());
        ProbeWindow p;
        p.click("connectButton");
        ASSERT_EQ(p.log().size(), 1);
        ui::MessageBoxDialogs real;
        ui::Dialogs::install(&real);
        QString asked;
        WhenModal answer([&](QWidget& dialog) {
            asked = static_cast<QMessageBox&>(dialog).text();
            // Whatever follows the answer is recorded, never shown in a box nobody closes.
            ui::Dialogs::install(&p.fx.dialogs());
            QTest::keyClick(&dialog, c.key);
        });
        p.click(c.button);
        EXPECT_TRUE(answer.acted());
        EXPECT_TRUE(asked.startsWith(QStringLiteral("¿"))) << asked.toStdString();
        EXPECT_EQ(p.log().size(), 1) << p.log().join('\n').toStdString();

        // The table the probe recorded is still there to download.
        p.click("downloadButton");
        EXPECT_TRUE(p.log().last().endsWith(QStringLiteral(" > Descargada tabla de valores")));
        EXPECT_TRUE(capture::rowPresent(p.w->document().channels()[0].edges[0]));
    }
}

} // namespace
