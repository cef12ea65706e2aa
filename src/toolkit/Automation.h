// Late-bound automation calls: every call by name goes through Invoke, which
// owns its argument and result values and turns a failure into an Error.
#pragma once

#include <oaidl.h>

#include <string>
#include <vector>

#include "toolkit/Handles.h"

namespace toolkit {

// A value holding a counted reference to object (VT_DISPATCH).
UniqueVariant DispatchValue(IDispatch* object);
// The automation Null value (VT_NULL).
UniqueVariant NullValue();

// Calls the member name of object by name: kind is DISPATCH_METHOD or
// DISPATCH_PROPERTYGET, arguments are positional and in their natural order.
// A failure raises an Error with the object's own description when it gave one.
UniqueVariant Invoke(IDispatch* object, const std::wstring& name, WORD kind, std::vector<UniqueVariant> arguments = {});

// The same call on the object a value holds; a value that holds no object raises
// "Invalid variant operation".
UniqueVariant Invoke(const VARIANT& object, const std::wstring& name, WORD kind,
                     std::vector<UniqueVariant> arguments = {});

// Reads the property name of object, looked up and read in locale. A name the
// object does not know raises "'%s' not supported."; other failures raise the
// system's text or the object's own description.
UniqueVariant ReadProperty(IDispatch* object, const std::wstring& name, LCID locale);

}  // namespace toolkit
