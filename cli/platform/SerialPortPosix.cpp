#include "platform/SerialPort.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace twdecode::platform {

namespace {

speed_t SpeedOf(int baud) {
    constexpr std::array<std::pair<int, speed_t>, 6> Speeds{{
        {9600, B9600},
        {19200, B19200},
        {38400, B38400},
        {57600, B57600},
        {115200, B115200},
        {230400, B230400},
    }};
    for (const auto& [rate, speed] : Speeds) {
        if (rate == baud) {
            return speed;
        }
    }
    return B9600;
}

std::string Reason(int error) {
    switch (error) {
    case ENOENT:
        return "port introuvable";
    case EACCES:
        return "accès refusé (groupe dialout ?)";
    case EBUSY:
        return "port occupé";
    default:
        return std::strerror(error);
    }
}

} // namespace

SerialPort::~SerialPort() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
    }
}

bool SerialPort::Open(const std::string& port, int baud, std::string& fault) {
    // Read only: a listener must never drive the bus.
    const int fd = ::open(port.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        fault = "ouverture impossible : " + Reason(errno);
        return false;
    }
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) {
        ::close(fd);
        fault = "ce n'est pas un port série";
        return false;
    }
    ::cfmakeraw(&settings);
    settings.c_cflag |= CREAD | CLOCAL;
    settings.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    ::cfsetispeed(&settings, SpeedOf(baud));
    ::cfsetospeed(&settings, SpeedOf(baud));
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
        ::close(fd);
        fault = "réglage impossible : " + Reason(errno);
        return false;
    }
    handle_ = fd;
    return true;
}

std::size_t SerialPort::Read(std::uint8_t* into, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(static_cast<int>(handle_), into, size);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        return count > 0 ? static_cast<std::size_t>(count) : 0;
    }
}

std::int64_t DayMillisecondsNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 86400000;
}

} // namespace twdecode::platform
