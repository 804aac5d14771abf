#include "Src/Transfer/Model/KVTransferOwnCards.h"

namespace KVTransferOwnCards {

namespace {

Query& installedQuery()
{
    static Query query;
    return query;
}

BankIconAddress& installedAddress()
{
    static BankIconAddress address;
    return address;
}

} // namespace

void setQuery(Query query)
{
    installedQuery() = std::move(query);
}

const Query& query()
{
    return installedQuery();
}

void setBankIconAddress(BankIconAddress address)
{
    installedAddress() = std::move(address);
}

const BankIconAddress& bankIconAddress()
{
    return installedAddress();
}

} // namespace KVTransferOwnCards
