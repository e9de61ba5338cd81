/*
 * Installs the finished build into the fixture's own prefix before each test, then gives tests the
 * paths of the installed programs and a way to start the window.
 */
#include "tests/install/installed.h"

namespace fs = std::filesystem;

void Installed::SetUp() {
    // The folder has to exist before run, which starts cmake inside it.
    fs::create_directories(m_work);
    const ProgramRun install =
        run(QStringLiteral(QUONSTREL_CMAKE),
            {QStringLiteral("--install"), QStringLiteral(QUONSTREL_BUILD_DIR),
             QStringLiteral("--prefix"), text(m_prefix)},
            text(m_work));
    ASSERT_EQ(install.exitCode, 0) << install.out.toStdString() << install.err.toStdString();
}

QString Installed::program(const char* name) const {
    return text(m_prefix / "bin" / name);
}

ProgramRun Installed::startWindow(const QString& windowProgram,
                                  const QProcessEnvironment& environment, bool asNobody) const {
    return run(windowProgram,
               {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                QStringLiteral("--quit-after-start")},
               text(m_work), environment, asNobody);
}
