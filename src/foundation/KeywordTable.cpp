/*
 * Compares a statement's data with one word, ignoring case; missing data matches nothing.
 */
#include "foundation/KeywordTable.h"

#include "foundation/Text.h"

bool SStatement::Is(const char* word) const {
    return data && EqualNoCase(data, word);
}
