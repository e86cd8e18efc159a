#include "RemoteMemory.h"

#include "StepFailure.h"

#include <string>

RemoteMemory::RemoteMemory(DWORD process, std::size_t size)
    : process_(
          OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process)) {
    if (process_ != nullptr)
        address_ =
            VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (address_ == nullptr) {
        const DWORD error = GetLastError();
        if (process_ != nullptr)
            CloseHandle(process_);
        throw StepFailure("no memory inside the program (error " + std::to_string(error) + ")");
    }
}

RemoteMemory::~RemoteMemory() {
    VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    CloseHandle(process_);
}

LPARAM RemoteMemory::At(std::size_t offset) const {
    return reinterpret_cast<LPARAM>(static_cast<char*>(address_) + offset);
}

void RemoteMemory::Write(std::size_t offset, const void* data, std::size_t size) const {
    if (!WriteProcessMemory(process_, reinterpret_cast<void*>(At(offset)), data, size, nullptr))
        throw StepFailure("cannot write inside the program");
}

void RemoteMemory::Read(std::size_t offset, void* data, std::size_t size) const {
    if (!ReadProcessMemory(process_, reinterpret_cast<void*>(At(offset)), data, size, nullptr))
        throw StepFailure("cannot read inside the program");
}
