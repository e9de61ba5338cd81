/* The floor of a command-line front end: what any program must spend to reach the probe.
 * It opens the device raw at 19200 baud, 8N1, no flow control, sends each command and reads
 * its reply to the end mark "^", with an optional pause between commands, and nothing else:
 * no event loop, no framing, no trace, no output.
 *
 *   quonstrel-bench-floor-probe DEVICE [--pause MS] COMMAND...
 *
 * Exit status 0 when every reply ended with its mark; 1 when the device failed or a reply did
 * not end within 5 s of silence; 2 for wrong usage. */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

enum { kSilenceMs = 5000 };

static int openRaw(const char* device) {
    const int fd = open(device, O_RDWR | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    struct termios line;
    if (tcgetattr(fd, &line) != 0) {
        close(fd);
        return -1;
    }
    cfmakeraw(&line);
    line.c_cflag &= ~(tcflag_t)(CSTOPB | PARENB | CRTSCTS | CSIZE);
    line.c_cflag |= CS8 | CLOCAL | CREAD;
    line.c_cc[VMIN] = 1;
    line.c_cc[VTIME] = 0;
    if (cfsetspeed(&line, B19200) != 0 || tcsetattr(fd, TCSANOW, &line) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

/* Reads until the end mark; 0 when it came. */
static int readToEndMark(int fd) {
    char buffer[4096];
    for (;;) {
        struct pollfd wait = {fd, POLLIN, 0};
        const int ready = poll(&wait, 1, kSilenceMs);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return -1;
        }
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0) {
            return -1;
        }
        if (memchr(buffer, '^', (size_t)count) != NULL) {
            return 0;
        }
    }
}

static void pauseMs(long ms) {
    struct timespec rest = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s DEVICE [--pause MS] COMMAND...\n", argv[0]);
        return 2;
    }
    int first = 2;
    long pause = 0;
    if (strcmp(argv[2], "--pause") == 0) {
        if (argc < 5) {
            fprintf(stderr, "usage: %s DEVICE [--pause MS] COMMAND...\n", argv[0]);
            return 2;
        }
        pause = strtol(argv[3], NULL, 10);
        first = 4;
    }
    const int fd = openRaw(argv[1]);
    if (fd < 0) {
        fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], strerror(errno));
        return 1;
    }
    for (int n = first; n < argc; ++n) {
        if (n > first) {
            pauseMs(pause);
        }
        const size_t length = strlen(argv[n]);
        if (write(fd, argv[n], length) != (ssize_t)length || readToEndMark(fd) != 0) {
            fprintf(stderr, "%s: no reply to %s\n", argv[0], argv[n]);
            close(fd);
            return 1;
        }
    }
    close(fd);
    return 0;
}
