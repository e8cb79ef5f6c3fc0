#pragma once

struct SNameEntry;

enum ENameMode {
    NAME_Find = 0,       ///< A text that is not in the table gives "None".
    NAME_Add = 1,        ///< It is added.
    NAME_Intrinsic = 2,  ///< It is added and marked like a predefined name.
};

/// Handle of an interned text: names are equal when their indices are. Letter case is ignored, the first
/// spelling is kept, and names are never removed. Index 0 is "None", which the empty text also gives.
class CName {
public:
    constexpr CName() = default;
    CName(const char* str, ENameMode mode);

    int GetIndex() const { return mNameIndex; }
    bool IsNone() const { return mNameIndex == 0; }
    /// Valid until the plug-in is unloaded.
    const char* GetText() const;
    bool IsIntrinsic() const;

    bool operator==(const CName&) const = default;

private:
    /// Enters a name at the index that it carries.
    static void Hardcode(SNameEntry* entry);
    /// False when there is no memory even for "None".
    static bool EnsureTable();
    SNameEntry* Entry() const;

    int mNameIndex = 0;
};
