#include "platform/SerialPort.h"

#include <chrono>
#include <windows.h>

namespace twdecode::platform {

SerialPort::~SerialPort() {
    if (handle_ != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
    }
}

bool SerialPort::Open(const std::string& port, int baud, std::string& fault) {
    // COM10 and above are only reachable through the device namespace.
    const std::string path = port.rfind("\\\\.\\", 0) == 0 ? port : "\\\\.\\" + port;
    // Read only: a listener must never drive the bus.
    const HANDLE handle =
        CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        fault = missing ? "ouverture impossible : port introuvable"
                : error == ERROR_ACCESS_DENIED
                    ? "ouverture impossible : port occupé"
                    : "ouverture impossible : erreur " + std::to_string(error);
        return false;
    }
    DCB settings{};
    settings.DCBlength = sizeof settings;
    if (!GetCommState(handle, &settings)) {
        CloseHandle(handle);
        fault = "ce n'est pas un port série";
        return false;
    }
    settings.BaudRate = static_cast<DWORD>(baud);
    settings.ByteSize = 8;
    settings.Parity = NOPARITY;
    settings.StopBits = ONESTOPBIT;
    settings.fBinary = TRUE;
    // A byte waits for the next at most this long; the first is waited for.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = 20;
    if (!SetCommState(handle, &settings) || !SetCommTimeouts(handle, &timeouts)) {
        CloseHandle(handle);
        fault = "réglage impossible du port";
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
    return true;
}

std::size_t SerialPort::Read(std::uint8_t* into, std::size_t size) {
    DWORD count = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(handle_), into, static_cast<DWORD>(size), &count,
                  nullptr)) {
        return 0;
    }
    return count;
}

std::int64_t DayMillisecondsNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 86400000;
}

} // namespace twdecode::platform
