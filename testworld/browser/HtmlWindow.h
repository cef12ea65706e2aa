// The HTML side of a stand-in document, as far as a host reads it when a script
// fails: the document as IHTMLDocument2, whose parent window (IHTMLWindow2)
// gives the current event object. Built on the interfaces' C layout, so that
// only the methods used need writing; any other one ends the process loudly.
#pragma once

namespace standin {

// A new IHTMLDocument2 (one reference) in front of document, an IUnknown*,
// which answers every other interface. Its window's get_event gives what
// *currentEvent (an IDispatch*) holds when asked; document keeps that slot alive.
void* CreateHtmlDocument(void* document, void** currentEvent);

}  // namespace standin
