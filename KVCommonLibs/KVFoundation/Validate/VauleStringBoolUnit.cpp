/*
 * Forwards yes/no checks to the InsureValidate methods of the same names, so a rule changed there
 * changes here too; nothing is added and no state is held.
 */
#include "KVCommonLibs/KVFoundation/Validate/VauleStringBoolUnit.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"

bool VauleStringBoolUnit::validateUnsignInterger(std::string_view text)
{
    return InsureValidate::validateUnsignInterger(text);
}

bool VauleStringBoolUnit::validateNumber(std::string_view text)
{
    return InsureValidate::validateNumber(text);
}

bool VauleStringBoolUnit::validateCard(std::string_view text)
{
    return InsureValidate::validateCard(text);
}

bool VauleStringBoolUnit::validateTourLine(std::string_view text)
{
    return InsureValidate::validateTourLine(text);
}
