#pragma once

#include <windows.h>

// The few COM functions the accessibility annotations need, taken from ole32
// and oleaut32 only when a screen reader first asks: imported at load time,
// those two libraries (and what they load in turn) cost every start, while
// most starts never meet a reader. Where a library or a function is missing,
// the call fails as COM would and nothing is annotated.
namespace toolkit::detail {

HRESULT StartCom();
void EndCom();
HRESULT CreateComInstance(REFCLSID type, REFIID interfaceId, void** object);
// nullptr where oleaut32 cannot be had.
BSTR AllocateComString(const wchar_t* text);
// What VariantInit does, without oleaut32.
void ClearVariant(VARIANT& value);

} // namespace toolkit::detail
