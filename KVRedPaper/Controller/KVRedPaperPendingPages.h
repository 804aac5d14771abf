#pragma once

#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"
#include "KVRedPaper/Controller/KVAssignmentHallViewController.h"
#include "KVRedPaper/Controller/KVMyRedPaperViewController.h"
#include "KVRedPaper/Controller/KVRedPaperIntroduceViewController.h"
#include "KVRedPaper/Controller/KVRedPaperIntroduceDetailViewController.h"
#include "KVRedPaper/Controller/KVRedPaperProtocolViewViewController.h"
#include "KVRedPaper/Controller/KVRedPaperSetViewController.h"

// The module's pages that other pages reach by class name: the detail, the hall, the user's red packets,
// the introduction, agreement and settings pages.
class KVRedPaperPendingPages {
public:
    static void registerAll();
};
