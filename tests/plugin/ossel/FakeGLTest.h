#pragma once

#include "tests/fakes/FakeGL/FakeGL.h"
#include "tests/plugin/harness/PluginTest.h"

/// Makes the next open of an Ossel rig choose the fake driver.
inline SFakeGL& UseFakeGL(CRig& rig) {
    rig.mEngine.mfSetDriverName("Ossel.FakeGL");
    return FakeGLOf(rig.mfUseFake("FakeGL", "FakeGL.dll"));
}

/// A test of Ossel on the fake driver: set up `mGL`, open, and look at the calls.
class CFakeGLTest : public COsselTest {
protected:
    SFakeGL& mGL = UseFakeGL(*this);
};
