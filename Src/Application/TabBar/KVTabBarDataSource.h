#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <vector>

class KVTabBarDTO;

// The five tabs' fixed titles, icons, click codes and server names, in tab order.
class KVTabBarDataSource : public CommonDTO {
public:
    KVTabBarDataSource();
    ~KVTabBarDataSource() override;

    std::vector<std::shared_ptr<KVTabBarDTO>> dataArray;
};
