// Written against the C layout of the interfaces (CINTERFACE): the vtables are
// filled with one stand-in for every method, then the used methods are set.
#define CINTERFACE
#include "HtmlWindow.h"

#include <mshtml.h>
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace standin {

namespace {

// Never returns, so its calling convention and arguments do not matter.
void __stdcall NotOffered() {
    // Every vtable slot not wired in WindowTable or DocumentTable points here, so a host calling
    // an unexpected method stops the test loudly.
    std::fputs("stand-in browser: a method of its HTML document or window was called that it does not offer\n", stderr);
    std::abort();
}

// The document's HTML side and its window: one object with one reference
// count, answering IHTMLDocument2 and IHTMLWindow2.
struct HtmlSide {
    // The document table comes first, so a pointer to HtmlSide is also its IHTMLDocument2 pointer.
    IHTMLDocument2Vtbl* documentTable;
    // The address of this field serves as the IHTMLWindow2 pointer; SideOf and WindowOf depend on
    // this layout.
    IHTMLWindow2Vtbl* windowTable;
    LONG references;
    IUnknown* document;  // counted: answers every other interface, keeps the event slot alive
    // This pointer is not counted; the slot stays alive because document is held.
    IDispatch** currentEvent;
};

HtmlSide* SideOf(IHTMLDocument2* self) {
    return reinterpret_cast<HtmlSide*>(self);
}

HtmlSide* SideOf(IHTMLWindow2* self) {
    // The window pointer points at windowTable, so subtracting that field's offset gives back the
    // start of the HtmlSide.
    return reinterpret_cast<HtmlSide*>(reinterpret_cast<char*>(self) - offsetof(HtmlSide, windowTable));
}

IHTMLWindow2* WindowOf(HtmlSide* side) {
    return reinterpret_cast<IHTMLWindow2*>(&side->windowTable);
}

ULONG AddRefSide(HtmlSide* side) {
    return ::InterlockedIncrement(&side->references);
}

ULONG ReleaseSide(HtmlSide* side) {
    ULONG count = ::InterlockedDecrement(&side->references);
    if (count == 0) {
        // This drops the reference taken in CreateHtmlDocument, before the side itself is freed.
        side->document->lpVtbl->Release(side->document);
        delete side;
    }
    return count;
}

template <typename Interface>
ULONG __stdcall AddRef(Interface* self) {
    return AddRefSide(SideOf(self));
}

template <typename Interface>
ULONG __stdcall Release(Interface* self) {
    return ReleaseSide(SideOf(self));
}

HRESULT __stdcall WindowQueryInterface(IHTMLWindow2* self, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // IHTMLWindow2 derives from IHTMLFramesCollection2 and IDispatch, so one pointer answers all
    // four interfaces.
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch) && !IsEqualIID(iid, IID_IHTMLWindow2) &&
        !IsEqualIID(iid, IID_IHTMLFramesCollection2)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = self;
    AddRefSide(SideOf(self));
    return S_OK;
}

HRESULT __stdcall WindowGetEvent(IHTMLWindow2* self, IHTMLEventObj** event) {
    if (!event) return E_POINTER;
    // The slot is read at call time, so the event set on the document is what is returned; with no
    // event the call succeeds and gives null.
    IDispatch* current = *SideOf(self)->currentEvent;
    *event = reinterpret_cast<IHTMLEventObj*>(current);
    // The caller receives its own reference to the event.
    if (current) current->lpVtbl->AddRef(current);
    return S_OK;
}

HRESULT __stdcall DocumentQueryInterface(IHTMLDocument2* self, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // Only IHTMLDocument2 is answered here. Every other interface, IUnknown included, comes from
    // the owner document, so it gives the owner's identity.
    if (IsEqualIID(iid, IID_IHTMLDocument2)) {
        *object = self;
        AddRefSide(SideOf(self));
        return S_OK;
    }
    IUnknown* document = SideOf(self)->document;
    return document->lpVtbl->QueryInterface(document, iid, object);
}

HRESULT __stdcall DocumentGetParentWindow(IHTMLDocument2* self, IHTMLWindow2** window) {
    if (!window) return E_POINTER;
    *window = WindowOf(SideOf(self));
    AddRefSide(SideOf(self));
    return S_OK;
}

// One table per interface, made once: every method not offered, then the used ones.
template <typename Vtbl, typename SetUsed>
Vtbl* Table(SetUsed setUsed) {
    // Each interface's table is a static local, so the lambda runs only on the first call for that
    // Vtbl type, and both objects share one table.
    static Vtbl table = [&] {
        Vtbl filled;
        // The table is treated as a plain array of function pointers, whose count is its size
        // divided by one pointer's size.
        auto* slots = reinterpret_cast<void (**)()>(&filled);
        for (size_t index = 0; index < sizeof filled / sizeof *slots; ++index)
            slots[index] = reinterpret_cast<void (*)()>(&NotOffered);
        setUsed(filled);
        return filled;
    }();
    return &table;
}

IHTMLWindow2Vtbl* WindowTable() {
    return Table<IHTMLWindow2Vtbl>([](IHTMLWindow2Vtbl& table) {
        table.QueryInterface = WindowQueryInterface;
        table.AddRef = AddRef<IHTMLWindow2>;
        table.Release = Release<IHTMLWindow2>;
        table.get_event = WindowGetEvent;
    });
}

IHTMLDocument2Vtbl* DocumentTable() {
    return Table<IHTMLDocument2Vtbl>([](IHTMLDocument2Vtbl& table) {
        table.QueryInterface = DocumentQueryInterface;
        table.AddRef = AddRef<IHTMLDocument2>;
        table.Release = Release<IHTMLDocument2>;
        table.get_parentWindow = DocumentGetParentWindow;
    });
}

}  // namespace

void* CreateHtmlDocument(void* document, void** currentEvent) {
    auto* owner = static_cast<IUnknown*>(document);
    // The side holds the owner for its whole life, which keeps *currentEvent valid.
    owner->lpVtbl->AddRef(owner);
    // The side starts with one reference, which belongs to the caller.
    return new HtmlSide{DocumentTable(), WindowTable(), 1, owner, reinterpret_cast<IDispatch**>(currentEvent)};
}

}  // namespace standin
