#include "browser/ScriptError.h"

#include "toolkit/Automation.h"
#include "toolkit/Error.h"
#include "toolkit/Text.h"

namespace browser {

namespace {
// The locale the names are looked up and read in (LOCALE_SYSTEM_DEFAULT).
constexpr LCID kLocale = 0x0800;

std::string PropertyText(IDispatch* event, const wchar_t* name) {
    toolkit::UniqueVariant value = toolkit::ReadProperty(event, name, kLocale);
    if (value->vt == VT_EMPTY || value->vt == VT_NULL) return std::string();
    toolkit::UniqueVariant text;
    toolkit::OleCheck(::VariantChangeType(text.get(), value.get(), 0, VT_BSTR));
    return toolkit::NarrowText(std::wstring(text->bstrVal, ::SysStringLen(text->bstrVal)));
}
}  // namespace

ScriptErrorFields ReadScriptError(IDispatch* event) {
    ScriptErrorFields fields;
    fields.ErrorCharacter = PropertyText(event, L"errorCharacter");
    fields.ErrorCode = PropertyText(event, L"errorCode");
    fields.ErrorMessage = PropertyText(event, L"errorMessage");
    fields.ErrorUrl = PropertyText(event, L"errorUrl");
    fields.ErrorLine = PropertyText(event, L"errorline");
    return fields;
}

}  // namespace browser
