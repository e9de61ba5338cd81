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
           [--trim-start MS] [--trim-end MS] [--adjust] [--stats]
                   the full download ("C", pause, "X"); with no output option it prints the
                   values report
    --report FILE  the values report, one line per line, UTF-8
    --stats        prints, for each active channel, its edges, pulses and whole periods, the
                   minimum, mean and maximum high and low times, the mean period, frequency
                   and duty cycle, UTF-8 (on standard output, so no other output may be "-")
    --png FILE     the timing diagram as "Redibujar" draws it (at most 32768 pixels wide; a
                   wider one is written as its first 1600 columns)
    --scale INDEX  the diagram's t/Div. scale, 0 ("50 uS") to 16 ("5 S"); default 9 ("35 mS")
    --csv FILE     one line per present row of each active channel: channel, row, the four
                   counts, both edge times and the pulse in microseconds
    --vcd FILE     a Value Change Dump (GTKWave, PulseView, sigrok): one wire per active
                   channel, "Canal1".."Canal3", every edge at its exact time
    --save FILE    the capture file (.qcap) that show and the window's "Recuperar" read
    --trim-start MS, --trim-end MS, --adjust
                   trim the capture before any output is made, as "Editar Datos" does
                   (an option left out counts as 0): in each channel with the rising or
                   falling edge mode, the rows before its first edge later than --trim-start
                   leave, then every row later than the capture's end less --trim-end;
                   --adjust then moves all edges earlier by the least overflow count of the
                   first rows ("Ajustar a minimo Inicio"). MS: a whole number of
                   milliseconds from -2147483 to 2147483. Without them nothing is trimmed
  show CAPTURE [the same output and trim options]
                   the same outputs from a capture file, without a probe
  ports            prints the serial ports the system reports, one a line: device,
                   description, maker, USB vendor:product ids, serial number, separated
                   by tabs (nothing, and a note on standard error, when there are none)
  FILE "-" is standard output, for one output at most. Every output is made before any is
  written, so a command that fails writes none.

exit status: 0 done; 1 the probe did not answer; 2 wrong usage (a trim entry that is not a
             whole number from -2147483 to 2147483 included); 3 a malformed reply or capture
             file, or a capture that --adjust would take outside 32 bits; 4 a port or file
             that cannot be opened, read or written (a port the user has no permission for
             names the group to join)
)";
}

} // namespace cli
