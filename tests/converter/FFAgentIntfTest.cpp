/*
 * Checks where the form-filler agent's operations sit in its COM vtable, by calling each slot
 * through a raw pointer instead of the header's declarations. An agent is created in-process from
 * the world's class identifier while a ScratchRegistry object stays alive for the whole test.
 * Every slot from 1 to 32 except 10, 17 and 31 must return an error code derived from its
 * position. Those three are called with their own signatures: slot 10 succeeds, slot 17 follows
 * the "Running" registry value, and slot 31 returns false for an unsited agent.
 */
#include <gtest/gtest.h>

#include "converter/FFAgentIntfUnit.h"
#include "support/ScratchRegistry.h"
#include "support/World.h"
#include "toolkit/Handles.h"
#include "toolkit/Text.h"

using Microsoft::WRL::ComPtr;

namespace {

ComPtr<IFormFillerAgent> CreateWorldAgent() {
    CLSID clsid;
    EXPECT_HRESULT_SUCCEEDED(::CLSIDFromString(toolkit::WideText(testsupport::kAgentClsid).c_str(), &clsid));
    ComPtr<IFormFillerAgent> agent;
    EXPECT_HRESULT_SUCCEEDED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&agent)));
    return agent;
}

// Calls the agent's own operation at position (counted from 1 after IUnknown's
// three) through the vtable, the way a client built from another header would.
template <typename Result, typename... Arguments>
Result CallOperation(IFormFillerAgent* agent, int position, Arguments... arguments) {
    using Operation = Result(STDMETHODCALLTYPE*)(IFormFillerAgent*, Arguments...);
    // A COM object's first field points to its vtable, whose entries 0 to 2 belong to IUnknown;
    // position 1 therefore reads index 3 and position 32 reads index 34.
    void** vtable = *reinterpret_cast<void***>(agent);
    return reinterpret_cast<Operation>(vtable[3 + position - 1])(agent, arguments...);
}

// What the world's agent answers at a placeholder position.
HRESULT PlaceholderAnswer(int position) {
    // For example, position 5 gives an error HRESULT in FACILITY_ITF whose code is 0x205.
    return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x200 + position);
}

TEST(FormFillerAgent, IdentifierIsTheAgentsOwn) {
    const IID expected = {0x5838DE46, 0x7072, 0x4FCA, {0x9A, 0x5C, 0xC0, 0x9D, 0x44, 0xD2, 0x31, 0xFE}};
    EXPECT_TRUE(__uuidof(IFormFillerAgent) == expected);
}

TEST(FormFillerAgent, OperationsSitAtTheirPositions) {
    testsupport::ScratchRegistry scratch;
    auto agent = CreateWorldAgent();
    ASSERT_TRUE(agent);
    // Slots 10, 17 and 31 take arguments or return VARIANT_BOOL, so they are skipped here and
    // called below with matching types.
    for (int position = 1; position <= 32; ++position) {
        if (position == 10 || position == 17 || position == 31) continue;
        EXPECT_EQ(PlaceholderAnswer(position), CallOperation<HRESULT>(agent.Get(), position)) << position;
    }
    EXPECT_EQ(S_OK, CallOperation<HRESULT>(agent.Get(), 10, LONG{0}));
    EXPECT_EQ(S_OK, agent->ConfigureAgent(0));

    // No "Running" value has been written yet at this point, so the default state is what gets
    // checked.
    EXPECT_EQ(VARIANT_TRUE, agent->IsRunning()) << "running unless switched off";

    for (DWORD running : {0u, 1u}) {
        // The DWORD is stored as its four raw bytes. Zero is written before one, so both answers
        // are seen.
        testsupport::SetRegistryValue(HKEY_CURRENT_USER, testsupport::WorldKey("Agent"), "Running", REG_DWORD,
                                      std::string(reinterpret_cast<const char*>(&running), sizeof running));
        VARIANT_BOOL expected = running ? VARIANT_TRUE : VARIANT_FALSE;
        EXPECT_EQ(expected, CallOperation<VARIANT_BOOL>(agent.Get(), 17)) << running;
        EXPECT_EQ(expected, agent->IsRunning());
    }
    // Unsited, the agent has no page to save: false, where any other slot answers non-zero.
    toolkit::UniqueBstr name(L"Unsited.RoboForm");
    // Slot 31 takes a BSTR*, so the address of a local copy is passed, while name keeps ownership
    // of the string.
    BSTR text = name.get();
    EXPECT_EQ(VARIANT_FALSE, CallOperation<VARIANT_BOOL>(agent.Get(), 31, &text));
}

TEST(FormFillerAgent, NoBrowserGivesNoAgent) {
    EXPECT_FALSE(GetFormFillerAgent(nullptr));
}

}  // namespace
