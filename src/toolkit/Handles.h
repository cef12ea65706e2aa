// One owner type per handle kind: each closes its handle exactly once.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <memory>
#include <string>
#include <utility>

namespace toolkit {

// An owner for a handle whose "no handle" value is given by Traits::Invalid().
template <typename Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    // Starts empty; destroying an empty owner closes nothing.
    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
    // The source is left holding the invalid value, so only one owner ever closes the handle.
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        // Closes the handle held now, then takes over the other's.
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    Handle get() const noexcept { return handle_; }
    // Tests against the traits' own invalid value: for UniqueFile and UniqueFind that is
    // INVALID_HANDLE_VALUE, so a null handle there counts as held.
    explicit operator bool() const noexcept { return handle_ != Traits::Invalid(); }
    // The caller takes over closing the returned handle.
    Handle release() noexcept { return std::exchange(handle_, Traits::Invalid()); }
    void reset(Handle handle = Traits::Invalid()) noexcept {
        // The new handle is stored before the old one is closed, so the owner never holds a handle
        // that Close is working on.
        Handle old = std::exchange(handle_, handle);
        if (old != Traits::Invalid()) Traits::Close(old);
    }
    // For APIs that return a handle through an out parameter.
    Handle* put() noexcept {
        // Closes any held handle first, so the API's write into the slot does not leak it.
        reset();
        return &handle_;
    }

private:
    Handle handle_ = Traits::Invalid();
};

// For kernel objects whose creating calls report failure with null.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle h) noexcept { ::CloseHandle(h); }
};
// A mutex this thread owns: ownership is given up before the handle is closed.
struct OwnedMutexTraits {
    using Handle = HANDLE;
    static Handle Invalid() noexcept { return nullptr; }
    // Closing the handle alone does not give up ownership of the mutex, so it is released first,
    // while the handle is still valid.
    static void Close(Handle h) noexcept {
        ::ReleaseMutex(h);
        ::CloseHandle(h);
    }
};
// CreateFile reports failure with INVALID_HANDLE_VALUE, not null.
struct FileHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) noexcept { ::CloseHandle(h); }
};
// Find handles also fail as INVALID_HANDLE_VALUE and must be closed with FindClose, not
// CloseHandle.
struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) noexcept { ::FindClose(h); }
};
struct RegKeyTraits {
    using Handle = HKEY;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle h) noexcept { ::RegCloseKey(h); }
};
struct GdiObjectTraits {
    using Handle = HGDIOBJ;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle h) noexcept { ::DeleteObject(h); }
};
struct WindowTraits {
    using Handle = HWND;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle h) noexcept { ::DestroyWindow(h); }
};
struct MemoryDcTraits {
    using Handle = HDC;
    static Handle Invalid() noexcept { return nullptr; }
    // For DCs that are deleted; a DC taken from a window goes back through ReleaseDC or EndPaint,
    // as WindowDc and PaintDc do.
    static void Close(Handle h) noexcept { ::DeleteDC(h); }
};
struct IconTraits {
    using Handle = HICON;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle h) noexcept { ::DestroyIcon(h); }
};
struct ModuleTraits {
    using Handle = HMODULE;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle h) noexcept { ::FreeLibrary(h); }
};

using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;
using UniqueOwnedMutex = UniqueHandle<OwnedMutexTraits>;
using UniqueFile = UniqueHandle<FileHandleTraits>;
using UniqueFind = UniqueHandle<FindHandleTraits>;
using UniqueRegKey = UniqueHandle<RegKeyTraits>;
using UniqueGdiObject = UniqueHandle<GdiObjectTraits>;
using UniqueWindow = UniqueHandle<WindowTraits>;
using UniqueMemoryDc = UniqueHandle<MemoryDcTraits>;
using UniqueIcon = UniqueHandle<IconTraits>;
using UniqueModule = UniqueHandle<ModuleTraits>;

// Memory that COM hands out with CoTaskMemAlloc (StringFromCLSID and the like).
template <typename T>
class UniqueCoTaskMem {
public:
    UniqueCoTaskMem() noexcept = default;
    UniqueCoTaskMem(const UniqueCoTaskMem&) = delete;
    UniqueCoTaskMem& operator=(const UniqueCoTaskMem&) = delete;
    // CoTaskMemFree does nothing for null, so an owner that was never filled is harmless.
    ~UniqueCoTaskMem() { ::CoTaskMemFree(memory_); }

    T* get() const noexcept { return memory_; }
    // Frees what is held before exposing the slot for the API to write.
    T** put() noexcept {
        ::CoTaskMemFree(std::exchange(memory_, nullptr));
        return &memory_;
    }

private:
    T* memory_ = nullptr;
};

// A BSTR that is freed with its owner.
class UniqueBstr {
public:
    UniqueBstr() noexcept = default;
    explicit UniqueBstr(const wchar_t* text) : bstr_(::SysAllocString(text)) {}
    // The length is passed explicitly, so embedded null characters are kept.
    explicit UniqueBstr(const std::wstring& text)
        : bstr_(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    // The source is left null, so only this owner frees the string.
    UniqueBstr(UniqueBstr&& other) noexcept : bstr_(std::exchange(other.bstr_, nullptr)) {}
    UniqueBstr& operator=(UniqueBstr&& other) noexcept {
        // Frees the held string before taking the other's.
        if (this != &other) {
            ::SysFreeString(bstr_);
            bstr_ = std::exchange(other.bstr_, nullptr);
        }
        return *this;
    }
    UniqueBstr(const UniqueBstr&) = delete;
    UniqueBstr& operator=(const UniqueBstr&) = delete;
    // SysFreeString does nothing for a null BSTR.
    ~UniqueBstr() { ::SysFreeString(bstr_); }

    BSTR get() const noexcept { return bstr_; }
    // The variable itself, for a callee that may replace the string; the owner
    // frees whatever it holds afterwards.
    BSTR* address() noexcept { return &bstr_; }
    BSTR* put() noexcept {
        ::SysFreeString(std::exchange(bstr_, nullptr));
        return &bstr_;
    }
    // The length comes from the BSTR's length prefix, so embedded nulls survive; a null BSTR reads
    // as an empty string.
    std::wstring str() const { return bstr_ ? std::wstring(bstr_, ::SysStringLen(bstr_)) : std::wstring(); }

private:
    BSTR bstr_ = nullptr;
};

// A VARIANT that is cleared with its owner.
class UniqueVariant {
public:
    // VariantInit marks the value empty, so the later VariantClear has nothing to free.
    UniqueVariant() noexcept { ::VariantInit(&value_); }
    // Takes the raw bytes, then marks the source empty so the contents are cleared only once.
    UniqueVariant(UniqueVariant&& other) noexcept : value_(other.value_) { ::VariantInit(&other.value_); }
    UniqueVariant& operator=(UniqueVariant&& other) noexcept {
        if (this != &other) {
            ::VariantClear(&value_);
            value_ = other.value_;
            ::VariantInit(&other.value_);
        }
        return *this;
    }
    UniqueVariant(const UniqueVariant&) = delete;
    UniqueVariant& operator=(const UniqueVariant&) = delete;
    ~UniqueVariant() { ::VariantClear(&value_); }

    VARIANT* get() noexcept { return &value_; }
    const VARIANT* get() const noexcept { return &value_; }
    VARIANT* operator->() noexcept { return &value_; }
    const VARIANT* operator->() const noexcept { return &value_; }
    // Clears the value first, for APIs that fill a VARIANT.
    VARIANT* put() noexcept {
        ::VariantClear(&value_);
        return &value_;
    }

private:
    VARIANT value_;
};

}  // namespace toolkit
