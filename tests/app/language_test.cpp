// One language on every screen: what Qt draws itself and the system's own texts speak
// Spanish, while the program's designed texts stay as they are.
#include "app/application_setup.h"
#include "tests/support/bin_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/when_modal.h"
#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTranslator>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Qt's translations for as long as it lives.
class QtSpanish {
public:
    QtSpanish() { app::installQtSpanish(); }
    ~QtSpanish() {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    QtSpanish(const QtSpanish&) = delete;
    QtSpanish& operator=(const QtSpanish&) = delete;
};

TEST(Language, QtsOwnButtonsAndFileDialogsSpeakSpanish) {
    const QtSpanish spanish;
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text().toStdString(), "Aceptar");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().toStdString(), "Cancelar");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text().toStdString(), "Guardar");

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text().toStdString(),
              "Ver en:");
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text().toStdString(),
              "&Nombre de fichero:");
}

// The program's own caption of the confirmation stays as designed; its buttons are Qt's.
TEST(Language, TheDesignedConfirmKeepsItsCaptionWithSpanishButtons) {
    const QtSpanish spanish;
    QString caption;
    QStringList buttons;
    WhenModal answer([&](QWidget& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        caption = box.windowTitle();
        for (QAbstractButton* button : box.buttons()) {
            buttons << button->text();
        }
        box.button(QMessageBox::Cancel)->click();
    });
    ui::MessageBoxDialogs dialogs;
    EXPECT_FALSE(dialogs.confirm(nullptr, QStringLiteral("¿Borrar la tabla de la sonda?")));
    EXPECT_TRUE(answer.acted());
    EXPECT_EQ(caption.toStdString(), "Confirm");
    buttons.sort();
    EXPECT_EQ(buttons.join(QLatin1Char(',')).toStdString(), "Aceptar,Cancelar");
}

// The system's reasons come in the user's language: Spanish under a Spanish locale, the
// system's English under the C locale. The locale is built for the test in a folder of its own
// (LOCPATH), so the machine's installed locales do not matter.
TEST(Language, SystemErrorsComeInTheUsersLanguage) {
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty() || !fs::exists("/usr/share/i18n/locales/es_ES") ||
        !fs::exists("/usr/share/locale/es/LC_MESSAGES/libc.mo")) {
        GTEST_SKIP() << "localedef, the es_ES locale's source (Debian's locales) and the C "
                        "library's Spanish messages (libc-l10n) are needed; scripts/deps.sh "
                        "installs them for ./test.sh";
    }
    const TempDir dir;
    const fs::path locales = dir.path() / "locales";
    fs::create_directory(locales);
    QProcess build;
    build.start(localedef, {QStringLiteral("-i"), QStringLiteral("es_ES"), QStringLiteral("-f"),
                            QStringLiteral("UTF-8"),
                            QString::fromStdString((locales / "es_ES.UTF-8").string())});
    ASSERT_TRUE(build.waitForFinished(60000));
    ASSERT_EQ(build.exitCode(), 0) << build.readAllStandardError().toStdString();

    // A program whose settings file is a folder: it says why it cannot read it, and goes on.
    const fs::path bin(binFolder());
    fs::copy(bin / "quonstrel", dir.path() / "quonstrel");
    fs::copy(bin / "images", dir.path() / "images");
    fs::create_directory(dir.path() / "quonstcfg");
    struct Case {
        const char* locale;
        const char* reason;
    };
    for (const Case& c :
         {Case{"es_ES.UTF-8", ": Es un directorio."}, Case{"C", ": Is a directory."}}) {
        SCOPED_TRACE(c.locale);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.insert(QStringLiteral("LOCPATH"), QString::fromStdString(locales.string()));
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.locale));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(dir.path().string()));
        program.start(QString::fromStdString((dir.path() / "quonstrel").string()),
                      {QStringLiteral("--quit-after-start")});
        ASSERT_TRUE(program.waitForFinished(60000));
        const std::string said = QString::fromUtf8(program.readAllStandardError()).toStdString();
        EXPECT_EQ(program.exitCode(), 1) << said;
        EXPECT_NE(said.find("quonstrel: No se puede leer el fichero de ajustes "),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    }
}

} // namespace
