#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A serial port opened to listen to an RS-485 bus and never to transmit:
// /dev/ttyUSB0 on Linux, COM3 on Windows, each system in its own file
// (SerialPortPosix.cpp, SerialPortWindows.cpp), chosen at build time.
namespace twdecode::platform {

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens `port` for reading only, raw, 8 data bits, no parity, one stop
    // bit, at `baud`; false with the fault in French.
    bool Open(const std::string& port, int baud, std::string& fault);
    // Waits for bytes and reads what came, up to `size`: the count, 0 when
    // the port is gone (unplugged, or the other side of a pseudo-terminal
    // closed).
    std::size_t Read(std::uint8_t* into, std::size_t size);

private:
    std::intptr_t handle_ = -1;
};

// The time of day now, in milliseconds (UTC), for the packets of a live bus.
std::int64_t DayMillisecondsNow();

} // namespace twdecode::platform
