/*
 * Runs a virtual X server with a window manager and works the windows on it through command-line
 * tools, as an operator would. The server must report its display number first, because
 * environment() passes it to the window manager and to each tool run. Windows are known by the id
 * text that waitForWindow returns, which the other calls take. A failed start is kept in
 * m_failure, while a failed tool run shows up as empty output that the callers interpret.
 */
#include "tests/app/x_desktop.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <ostream>

namespace {
// Bounds, not measurements: only so a broken desktop fails the test instead of hanging it.
constexpr int kGiveUpMs = 60000;
constexpr int kPollMs = 50;
// Limits one tool run, and each of the two waits when a process is stopped.
constexpr int kToolMs = 30000;
// How long a closing window is given before the operator presses again.
constexpr int kPressAgainMs = 3000;

// Each program started below has to be listed here, or missingTools cannot report its absence.
const char* const kTools[] = {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"};

// A title as an xdotool pattern (POSIX extended) that matches it whole.
QString exactPattern(const QString& title) {
    // xdotool matches a pattern anywhere in a title, hence the anchors. "Conf. (1)" becomes
    // "^Conf\. \(1\)$".
    QString pattern = QStringLiteral("^");
    for (const QChar c : title) {
        if (QStringLiteral(".[]()*+?{}|^$\\").contains(c)) {
            pattern += QLatin1Char('\\');
        }
        pattern += c;
    }
    return pattern + QLatin1Char('$');
}

// The number after "label" in xwininfo's report.
int field(const QString& report, const QString& label) {
    // The sign is optional because a window can lie left of or above the screen's origin. A
    // missing label gives -1.
    const QRegularExpression re(QRegularExpression::escape(label) +
                                QStringLiteral(":\\s*(-?\\d+)"));
    const QRegularExpressionMatch m = re.match(report);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Asks first and kills only after kToolMs, then waits again so the process has ended before its
// QProcess is destroyed.
void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    process.terminate();
    if (!process.waitForFinished(kToolMs)) {
        process.kill();
        process.waitForFinished(kToolMs);
    }
}
} // namespace

QStringList XDesktop::missingTools() {
    QStringList missing;
    for (const char* name : kTools) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty()) {
            missing << QString::fromLatin1(name);
        }
    }
    return missing;
}

// Only the sleeps are counted, 1200 of 50 ms, so a slow done() stretches the total. The check
// after the loop covers the last sleep.
bool XDesktop::pollUntil(const std::function<bool()>& done) {
    for (int waited = 0; waited < kGiveUpMs; waited += kPollMs) {
        if (done()) {
            return true;
        }
        QThread::msleep(kPollMs);
    }
    return done();
}

XDesktop::XDesktop(QSize screen) {
    // The server picks a free display itself and writes its number when it takes connections.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    // The wait lets QProcess collect output without an event loop. The number may come in pieces,
    // so it is complete only at its newline; a server that has ended stops the polling too.
    pollUntil([&] {
        m_server.waitForReadyRead(kPollMs);
        number += m_server.readAllStandardOutput();
        return number.endsWith('\n') || m_server.state() == QProcess::NotRunning;
    });
    if (!number.endsWith('\n')) {
        m_failure = QStringLiteral("Xvfb did not start: ") +
                    QString::fromLocal8Bit(m_server.readAllStandardError());
        return;
    }
    // "99" and a newline become ":99". From here on environment() names the right display.
    m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

    // Its own configuration folder, so the window manager runs with its shipped settings.
    QProcessEnvironment wmEnvironment = environment();
    wmEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                         QString::fromStdString(m_config.file("")));
    m_windowManager.setProcessEnvironment(wmEnvironment);
    m_windowManager.start(QStringLiteral("openbox"), {});
    // The window manager sets this property on the root window once it is in charge. Polling also
    // stops if the process ends, so the state is looked at again afterwards.
    const bool managing = pollUntil([this] {
        return m_windowManager.state() == QProcess::NotRunning ||
               tool(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                   .contains("window id");
    });
    if (!managing || m_windowManager.state() == QProcess::NotRunning) {
        m_failure = QStringLiteral("openbox did not start: ") +
                    QString::fromLocal8Bit(m_windowManager.readAllStandardError());
    }
}

XDesktop::~XDesktop() {
    // The window manager is a client of the server, so it goes first, while its display still
    // exists.
    stop(m_windowManager);
    stop(m_server);
}

QProcessEnvironment XDesktop::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

// A timeout, a crash, a nonzero exit code and a silent success all give empty output, so callers
// cannot tell them apart.
QByteArray XDesktop::tool(const QString& program, const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, arguments);
    if (!process.waitForFinished(kToolMs)) {
        process.kill();
        process.waitForFinished(kToolMs);
        return {};
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
               ? process.readAllStandardOutput()
               : QByteArray();
}

void XDesktop::xdotool(const QStringList& arguments) const {
    tool(QStringLiteral("xdotool"), arguments);
}

// A window counts only once it has frame extents, which outline needs. Gives an empty string when
// none turns up in time.
QString XDesktop::waitForWindow(const QString& title, const QString& besides) const {
    QString window;
    pollUntil([&] {
        QStringList found =
            QString::fromLatin1(tool(QStringLiteral("xdotool"),
                                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--name"), exactPattern(title)}))
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Leaves out a window already known, for when two share a title. An empty besides removes
        // nothing, since empty parts were skipped.
        found.removeAll(besides);
        window = found.isEmpty() ? QString() : found.first().trimmed();
        return !window.isEmpty() &&
               tool(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")})
                   .contains('=');
    });
    return window;
}

bool XDesktop::waitUntilGone(const QString& window) const {
    return pollUntil([&] { return gone(window); });
}

// A hidden window counts as gone as well as a destroyed one, and so does any failed xwininfo run.
bool XDesktop::gone(const QString& window) const {
    return !tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window})
                .contains("IsViewable");
}

QString XDesktop::caption(const QString& window) const {
    // _NET_WM_NAME(UTF8_STRING) = "Mensajes"
    const QString line = QString::fromUtf8(tool(
        QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_NAME")}));
    // Taking the outermost quotes keeps any quotes inside the title. Without the property there
    // are none, and the result is empty.
    const qsizetype first = line.indexOf(QLatin1Char('"'));
    const qsizetype last = line.lastIndexOf(QLatin1Char('"'));
    return first >= 0 && last > first ? line.mid(first + 1, last - first - 1) : QString();
}

QRect XDesktop::outline(const QString& window) const {
    const QString info =
        QString::fromLatin1(tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}));
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const QStringList extents =
        QString::fromLatin1(tool(QStringLiteral("xprop"), {QStringLiteral("-id"), window,
                                                           QStringLiteral("_NET_FRAME_EXTENTS")}))
            .section(QLatin1Char('='), 1)
            .split(QLatin1Char(','));
    // Without an equals sign the split leaves a single empty part, so a window that has no extents
    // yields a null rectangle.
    if (extents.size() != 4) {
        return {};
    }
    const QRect inner(field(info, QStringLiteral("Absolute upper-left X")),
                      field(info, QStringLiteral("Absolute upper-left Y")),
                      field(info, QStringLiteral("Width")), field(info, QStringLiteral("Height")));
    // The property's order is left, right, top, bottom, but adjusted() takes left, top, right,
    // bottom. An inner 800 x 600 at 100,50 with extents 1, 1, 20, 5 gives 802 x 625 at 99,30.
    return inner.adjusted(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(),
                          extents[1].trimmed().toInt(), extents[3].trimmed().toInt());
}

// Joins the frame's corner with the size inside the frame. A window without an outline gives a
// default Place.
XDesktop::Place XDesktop::place(const QString& window) const {
    const QRect frame = outline(window);
    if (frame.isNull()) {
        return {};
    }
    const QString info =
        QString::fromLatin1(tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}));
    return {frame.topLeft(),
            QSize(field(info, QStringLiteral("Width")), field(info, QStringLiteral("Height")))};
}

// Raw red, green and blue bytes with no header, three per pixel: a 10 x 4 rectangle gives 120. The
// rectangle is relative to the window.
QByteArray XDesktop::pixels(const QString& window, const QRect& rect) const {
    return tool(QStringLiteral("import"),
                {QStringLiteral("-window"), window, QStringLiteral("-crop"),
                 QStringLiteral("%1x%2+%3+%4")
                     .arg(rect.width())
                     .arg(rect.height())
                     .arg(rect.x())
                     .arg(rect.y()),
                 QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("rgb:-")});
}

void XDesktop::click(const QString& window, QPoint point) const {
    mouse(window, point, 1);
}

void XDesktop::wheelDown(const QString& window, QPoint point) const {
    // X reports a wheel turn downwards as button 5, one click per notch.
    mouse(window, point, 5);
}

void XDesktop::mouse(const QString& window, QPoint point, int button) const {
    // The point is relative to the window, and --sync holds the click back until the pointer has
    // moved.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"),
             window, QString::number(point.x()), QString::number(point.y()),
             QStringLiteral("click"), QString::number(button)});
}

void XDesktop::press(const QString& window, const QString& keys) const {
    // The keys go to whichever window has the focus, so activation must be complete before they
    // are sent.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window,
             QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

void XDesktop::closeWindow(const QString& window) const {
    // openbox closes the active window on Alt+F4. Now and then, on a loaded machine, openbox
    // lets a press go by while the window is active (seen on two cores: the window still there
    // a minute later); an operator presses again, and so does this, while the window is there.
    for (int waited = 0; waited < kGiveUpMs; waited += kPressAgainMs) {
        // Each press is followed by up to 60 checks, and there are at most 20 presses. Nothing is
        // returned if the window stays; waitUntilGone tells.
        press(window, QStringLiteral("alt+F4"));
        for (int polled = 0; polled < kPressAgainMs; polled += kPollMs) {
            if (gone(window)) {
                return;
            }
            QThread::msleep(kPollMs);
        }
    }
}

// GoogleTest picks this up by its name and argument type to show a Place readably in a failed
// comparison.
void PrintTo(const XDesktop::Place& place, std::ostream* out) {
    *out << "frame at " << place.frame.x() << "," << place.frame.y() << ", inner "
         << place.inner.width() << "x" << place.inner.height();
}
