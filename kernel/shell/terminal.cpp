// Keys from a terminal as the line editor gets them.
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kernel/shell/shell_impl.h"

namespace tarn::shell {

namespace {

bool nulSeen = false;
// The rest of a key sequence that goes to the editor, given out one per call.
int pending[8];
int pendingHead = 0, pendingCount = 0;

// One byte; -1 at the end of input, or when Ctrl-C or SIGTERM interrupted the read.
int readByte(int fd) {
    unsigned char b;
    for (;;) {
        ssize_t n = ::read(fd, &b, 1);
        if (n == 1) return b;
        // Ctrl-C or SIGTERM: the prompt loop takes it; any other signal (a resized
        // window) leaves the line as it is.
        if (n < 0 && errno == EINTR) {
            if (Sim::interruptPending()) return -1;
            continue;
        }
        if (n <= 0) return -1;
    }
}

void queue(const char* rest) {
    pendingHead = 0;
    pendingCount = 0;
    for (const char* p = rest; *p && pendingCount < 8; ++p) pending[pendingCount++] = static_cast<unsigned char>(*p);
}

// The escape sequences that the editor has a binding for: the arrow keys, Home, End and
// Delete in their CSI and SS3 forms; Alt-b, Alt-f, Alt-d and Alt-Backspace (word moves).
const char* const kKnownCsi[] = {"A", "B", "C", "D", "H", "F", "1~", "3~", "4~"};
const char kKnownSs3[] = "ABCDHF";
const char kKnownAlt[] = "bfd\x7f\x08";

}  // namespace

void terminalStartLine() {
    nulSeen = false;
    pendingHead = pendingCount = 0;
}

bool terminalNulSeen() { return nulSeen; }

int terminalGetc(std::FILE* in) {
    if (pendingHead < pendingCount) return pending[pendingHead++];
    const int fd = fileno(in);
    for (;;) {
        int c = readByte(fd);
        if (c < 0) return -1;
        if (c == 0) {  // refused with its line when the line is entered
            nulSeen = true;
            continue;
        }
        if (c >= 0xC0 && c < 0xF8) {  // UTF-8: the editor takes characters
            const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            int cp = c & (0x3F >> more);
            for (int k = 0; k < more; ++k) {
                int b = readByte(fd);
                if (b < 0) return -1;
                if ((b & 0xC0) != 0x80) return '?';
                cp = (cp << 6) | (b & 0x3F);
            }
            return cp;
        }
        if (c != 0x1b) return c;
        // An escape sequence: given on when the editor knows it, else dropped whole.
        int k = readByte(fd);
        if (k < 0) return -1;
        while (k == 0x1b) {  // Escape pressed twice: the first one alone is dropped
            k = readByte(fd);
            if (k < 0) return -1;
        }
        if (k == '[') {
            // CSI: parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F, a final byte
            // 0x40-0x7E.
            char seq[16];
            int n = 0;
            int b;
            for (;;) {
                b = readByte(fd);
                if (b < 0) return -1;
                if (b < 0x20 || b > 0x3F) break;
                if (n < 15) seq[n++] = static_cast<char>(b);
            }
            if (b < 0x40 || b > 0x7E) continue;  // malformed: dropped with its last byte
            seq[n++] = static_cast<char>(b);
            seq[n] = '\0';
            for (const char* known : kKnownCsi)
                if (std::strcmp(seq, known) == 0) {
                    char rest[18] = "[";
                    std::strcat(rest, seq);
                    queue(rest);
                    return 0x1b;
                }
            continue;
        }
        if (k == 'O') {
            int f = readByte(fd);
            if (f < 0) return -1;
            if (f && std::strchr(kKnownSs3, f)) {
                const char rest[3] = {'O', static_cast<char>(f), '\0'};
                queue(rest);
                return 0x1b;
            }
            continue;
        }
        if (k && std::strchr(kKnownAlt, k)) {
            const char rest[2] = {static_cast<char>(k), '\0'};
            queue(rest);
            return 0x1b;
        }
        // Alt and any other key: dropped (Alt-x would open the editor's command line)
    }
}

bool terminalEchoesControl() {
    termios t{};
    if (!isatty(0) || !isatty(1) || tcgetattr(0, &t) != 0) return false;
    return (t.c_lflag & ECHO) && (t.c_lflag & ECHOCTL);
}

}  // namespace tarn::shell
