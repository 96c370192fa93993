#pragma once

#include "platform/afx/CFileException.h"

#include <cstdint>
#include <string>

// A file opened by name. The throwing forms raise CFileException*. New files are created
// readable and writable by their owner only: the program's files hold login tokens and
// unfinished downloads. shareExclusive holds an exclusive advisory lock while the file is open.
class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        // Text mode: every line break written (LF, or CR LF) reaches the file as CR LF.
        typeText = 0x4000,
        typeBinary = 0x8000,
        // This stand-in's own: every write lands whole at the end of the file, after what any
        // other writer put there before it.
        modeAppend = 0x100000,
        // This stand-in's own, in place of modeCreate: the file is made by this open; it fails
        // (accessDenied) when anything has that name already, a symbolic link included.
        modeCreateNew = 0x200000,
    };

    CFile() = default;
    CFile(LPCWSTR fileName, UINT openFlags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE on failure, with the reason in *error when one is given.
    virtual BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr);
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONG_PTR SeekToEnd();
    // Makes what was written durable on the disk.
    virtual void Flush();
    // This stand-in's own: gives the open file the permissions of a program that everyone may
    // start and only the owner may change (0755), through the open file, not by its name (which
    // another program could have pointed elsewhere since it was opened).
    void SetExecutable();
    virtual void Close();
    // Closes without raising anything.
    virtual void Abort();

    static void Rename(LPCWSTR oldName, LPCWSTR newName);
    static void Remove(LPCWSTR fileName);

private:
    [[noreturn]] void raise(int osError) const;

    void writeAll(const char* bytes, std::size_t count);

    int m_fd = -1;
    std::u16string m_fileName;
    bool m_bText = false;
    bool m_bAfterCR = false;      // text mode: the last byte written was a CR
    std::uint64_t m_unsynced = 0; // bytes written since the disk was last asked to take them
};
