#include "cli/usage_text.h"

namespace cli {

std::string usageText() {
    return R"(usage: quonstrel-cli [--port DEVICE] [--timeout MS] [--reply-limit MS] COMMAND [OPTIONS]
  --port DEVICE    serial device; default: the settings key "Probe"/"Device" of the window
                   program beside this one, else COM1's device (/dev/ttyS0)
  --timeout MS     silence on the line, before or within a reply, that ends the wait as
                   unanswered; default 5000
  --reply-limit MS the whole wait for one reply, however busy the line; default 60000
  version          "W"; prints the firmware version
  reset            "R"
  get-config       "C"; prints one line per channel: "Channel1 " and its options line
  set-config B1 B2 B3
                   uploads the three channels' options, each a ConfigByte 0..255 (bits 2..0
                   ignored), as "Enviar Conf." does; prints the "¡Enviado! ..." text
  download [--report FILE] [--csv FILE] [--vcd FILE] [--png FILE] [--scale INDEX] [--save FILE]
           [--trim-start MS] [--trim-end MS] [--adjust]
                   the full download ("C", pause, "X"); with no output option it prints the
                   values report
    --report FILE  the values report, one line per line, UTF-8
    --png FILE     the timing diagram as "Redibujar" draws it (at most 32768 pixels wide; a
                   wider one is written as its first 1600 columns)
    --scale INDEX  the diagram's t/Div. scale, 0 ("50 uS") to 16 ("5 S"); default 9 ("35 mS")
  show CAPTURE [the same output and trim options]
                   the same outputs from a saved capture file, without a probe
  ports            prints the serial ports the system reports, one a line: device,
                   description, maker, USB vendor:product ids, serial number, separated
                   by tabs (nothing, and a note on standard error, when there are none)
  FILE "-" is standard output.
  Not available yet in this build: --csv, --vcd, --save, --trim-start, --trim-end, --adjust, show.

exit status: 0 done; 1 the probe did not answer; 2 wrong usage; 3 a malformed reply;
             4 a port or file that cannot be opened or written (a port the user has no
             permission for names the group to join)
)";
}

} // namespace cli
