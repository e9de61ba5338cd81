#!/usr/bin/env python3
"""Writes the virtual probe's capture files that show protocol decoding:

  uart-hola.cap  "HOLA\\n" at 9600 baud, 8 data bits, no parity, 1 stop bit, on channel 1
  i2c-write.cap  an I2C write at 100 kHz, SCL on channel 1 and SDA on channel 2: address 0x50,
                 then the bytes 0x10 and 0x2A, each acknowledged
  nec-ir.cap     a NEC IR frame as a receiver's active-low output on channel 3: address 0x59,
                 command 0x16

Run it from this folder; the files are kept in the tree, so it is needed only to change them.
Times are whole ticks of the probe's 0.2 us timer.
"""

TICK_HZ = 5_000_000


def uart_edges(text, baud, start_tick):
    bit = TICK_HZ / baud
    edges, level, t = [], 1, float(start_tick)
    for byte in text.encode("ascii"):
        bits = [0] + [(byte >> i) & 1 for i in range(8)] + [1]
        for i, b in enumerate(bits):
            if b != level:
                edges.append((round(t + i * bit), b))
                level = b
        t += len(bits) * bit + 2 * bit  # two idle bits between characters
    return {0: edges}


def i2c_edges(address, data, start_tick):
    half, quarter = 25, 12  # 100 kHz
    scl, sda = [], []
    t = start_tick
    sda.append((t, 0))  # start: SDA falls while SCL is high
    t += quarter
    scl.append((t, 0))
    sda_level = 0
    for byte in [address << 1] + data:
        for b in [(byte >> (7 - i)) & 1 for i in range(8)] + [0]:  # the last one is the ACK
            if b != sda_level:
                sda.append((t + quarter, b))
                sda_level = b
            scl.append((t + half, 1))
            scl.append((t + 2 * half, 0))
            t += 2 * half
    if sda_level != 0:
        sda.append((t + quarter, 0))
    scl.append((t + half, 1))
    sda.append((t + half + quarter, 1))  # stop: SDA rises while SCL is high
    return {0: scl, 1: sda}


def nec_edges(address, command, start_tick):
    us = TICK_HZ // 1_000_000
    edges, t = [], start_tick

    def burst(low_us, high_us):
        nonlocal t
        edges.append((t, 0))
        edges.append((t + round(low_us * us), 1))
        t += round((low_us + high_us) * us)

    burst(9000, 4500)
    for byte in [address, address ^ 0xFF, command, command ^ 0xFF]:
        for i in range(8):
            burst(562.5, 1687.5 if (byte >> i) & 1 else 562.5)
    burst(562.5, 0)
    return {2: edges}


def table_lines(edges_by_channel):
    rising, falling = [], []
    for channel, edges in edges_by_channel.items():
        for tick, level in edges:
            (rising if level else falling).append((tick, channel))
    rising.sort()
    falling.sort()

    def half(entry):
        if entry is None:
            return " " * 13
        tick, channel = entry
        return f"{channel + 1} {tick // 65536:05d} {tick % 65536:05d}"

    lines = []
    for k in range(max(len(rising), len(falling))):
        r = rising[k] if k < len(rising) else None
        f = falling[k] if k < len(falling) else None
        lines.append(f"{{{k + 1:04d} {half(r)} {half(f)}}}")
    return lines


def write(name, comment, edges_by_channel):
    with open(name, "w", encoding="ascii") as out:
        for line in comment:
            out.write(f"# {line}\n")
        for line in table_lines(edges_by_channel):
            out.write(line + "\n")


write("uart-hola.cap",
      ['"HOLA\\n" at 9600 baud (8 data bits, no parity, 1 stop bit) on channel 1, from 1 ms.',
       "Decode: --decode uart:baudrate=9600:rx=1"],
      uart_edges("HOLA\n", 9600, 5000))
write("i2c-write.cap",
      ["An I2C write at 100 kHz from 200 us: SCL on channel 1, SDA on channel 2;",
       "address 0x50, then 0x10 and 0x2A, each acknowledged.",
       "Decode: --decode i2c:scl=1:sda=2"],
      i2c_edges(0x50, [0x10, 0x2A], 1000))
write("nec-ir.cap",
      ["A NEC IR frame on channel 3 (a receiver's active-low output) from 5 ms:",
       "address 0x59, command 0x16.",
       "Decode: --decode ir_nec:ir=3"],
      nec_edges(0x59, 0x16, 25000))
