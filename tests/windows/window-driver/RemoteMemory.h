#pragma once

#include <cstddef>
#include <windows.h>

// Memory inside the program under test. A message that carries a pointer
// other than the system's own (a tab control's TCM_GETITEMRECT) is not
// copied across processes: its pointer must point into the receiver.
class RemoteMemory {
public:
    // Throws StepFailure when the process refuses.
    RemoteMemory(DWORD process, std::size_t size);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    // The address inside the program, offset bytes in.
    LPARAM At(std::size_t offset) const;
    void Write(std::size_t offset, const void* data, std::size_t size) const;
    void Read(std::size_t offset, void* data, std::size_t size) const;

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};
