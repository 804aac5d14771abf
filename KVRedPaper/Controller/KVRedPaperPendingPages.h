#pragma once

#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"
#include "KVRedPaper/Controller/KVAssignmentHallViewController.h"
#include "KVRedPaper/Controller/KVMyRedPaperViewController.h"
#include "KVRedPaper/Controller/KVRedPaperIntroduceViewController.h"
#include "KVRedPaper/Controller/KVRedPaperIntroduceDetailViewController.h"
#include "KVRedPaper/Controller/KVRedPaperProtocolViewViewController.h"

// The module's pages that other pages reach by class name: the detail, the hall, the user's red packets,
// and the introduction and agreement pages (whose features come later; each keeps what it is given).
class KVRedPaperPendingPages {
public:
    static void registerAll();
};
