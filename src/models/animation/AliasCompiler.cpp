/*
 * Turns the statements of an alias list into entries of the builder's model. ForEachStatement
 * matches each statement to a row of a keyword table, and the row decides how it is read. A group
 * holds statements of its own, so it is walked the same way and filled on the stack before it
 * joins the model. The returned bools steer these walks: false ends the block at hand.
 */
#include "models/animation/AliasCompiler.h"

#include "engine_link/Services.h"
#include "foundation/KeywordTable.h"
#include "foundation/Text.h"
#include "models/animation/ActionBuilder.h"

namespace {

bool sReportMissing(const char* what, const CModel& model) {
    gLog->mfMessage(LOG_WARNING, "Missing %s parameters in script for model <%s>\n", what, model.mName);
    return false;
}

enum class EGroupField { Name, Bone, TakeDamage, Type };
struct SGroupKeyword {
    const char* name;
    EGroupField mField;
    const char* mInMessages;
};
constexpr SGroupKeyword kGroupKeywords[] = {
    {"Alias", EGroupField::Name, "'alias name'"},
    {"Bone", EGroupField::Bone, "'bone name'"},
    {"TakeDamage", EGroupField::TakeDamage, "'TakeDamage'"},
    {"Type", EGroupField::Type, "'Type'"},
};

// A group keeps bone numbers, so the name is looked up in this model at once. An unknown name
// fails the field, which costs the whole group and not just this bone.
bool sAddBone(SMAAliasGroup& group, const char* name, const CRModelMotion& model) {
    const SMBone* bone = model.mfFindBone(name);
    if (bone)
        group.mBones.Add(bone->mNumber);
    else
        gLog->mfMessage(LOG_WARNING, "Can't find bone '%s'(Model: '%s')\n", name, model.mName);
    return bone;
}

bool sReadField(SMAAliasGroup& group, const SGroupKeyword& keyword, const char* value,
                const CRModelMotion& model) {
    if (!value[0]) return sReportMissing(keyword.mInMessages, model);
    // Repeated Bone fields add up; a repeat of another field replaces the earlier value.
    switch (keyword.mField) {
        case EGroupField::Name: CopyText(group.mName, value); break;
        case EGroupField::Bone: return sAddBone(group, value, model);
        case EGroupField::TakeDamage: group.mTakeDamage = ParseFloat(value); break;
        case EGroupField::Type: group.mType = ZoneTypeForName(value); break;
    }
    return true;
}

// These two return false to end the block.

bool sCompileGroup(CActionBuilder& builder, const SStatement& statement) {
    CRModelMotion& model = builder.mModel;
    if (!statement.data) return sReportMissing("Group", model);
    SMAAliasGroup group;
    bool sound = true;
    ForEachStatement(statement.data, kGroupKeywords,
                     [&](const SGroupKeyword& keyword, const SStatement& field) {
                         // The assignment is meant: the result ends the inner walk and is kept for
                         // the test below.
                         return sound = sReadField(group, keyword, field.Text(), model);
                     });
    group.mBones.Shrink();
    if (sound) model.mAliasGroups.Add(std::move(group));
    // True even for a group that was dropped, so that the statements after it are still read.
    return true;
}

bool sCompileAlias(CActionBuilder& builder, const SStatement& statement) {
    if (!statement.name || !statement.data) return sReportMissing("alias", builder.mModel);
    return builder.mfAddAlias(statement.name, statement.data);
}

struct SAliasesKeyword {
    const char* name;
    bool (*mfCompile)(CActionBuilder&, const SStatement&);
};
constexpr SAliasesKeyword kAliasesKeywords[] = {{"Alias", sCompileAlias}, {"Group", sCompileGroup}};

}  // namespace

void CompileAliases(char* text, CActionBuilder& builder) {
    ForEachStatement(text, kAliasesKeywords,
                     [&](const SAliasesKeyword& keyword, const SStatement& statement) {
                         return keyword.mfCompile(builder, statement);
                     });
}
