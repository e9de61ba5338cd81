#include "cli/usage_text.h"

namespace cli {

std::string usageText() {
    return R"(usage: quonstrel-cli [--port DEVICE] [--timeout MS] [--reply-limit MS] COMMAND [OPTIONS]
  --port DEVICE    serial device; default: the settings key "Probe"/"Device", else COM1's device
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
    --trim-start MS, --trim-end MS, --adjust
                   trim the capture before any output is written, as "Editar Datos" does
                   (an option left out counts as 0): in each channel with the rising or
                   falling edge mode, the rows before its first edge later than --trim-start
                   leave, then every row later than the capture's end less --trim-end;
                   --adjust then moves all edges earlier by the least overflow count of the
                   first rows ("Ajustar a minimo Inicio"). MS: a whole number of
                   milliseconds from -2147483 to 2147483. Without them nothing is trimmed
  show CAPTURE [the same output and trim options]
                   the same outputs from a saved capture file, without a probe
  FILE "-" is standard output.
  Not available yet in this build: --csv, --vcd, --save, show.

exit status: 0 done; 1 the probe did not answer; 2 wrong usage (a trim entry that is not a
             whole number from -2147483 to 2147483 included); 3 a malformed reply, or a
             capture that --adjust would take outside 32 bits; 4 a port or file that cannot
             be opened or written
)";
}

} // namespace cli
