#pragma once

// Resource type "EXE": the updater and the contract templates hyht1..5.doc.
#define IDR_UPDATER 320
#define IDR_CONTRACT_1 602
#define IDR_CONTRACT_2 603
#define IDR_CONTRACT_3 604
#define IDR_CONTRACT_4 605
#define IDR_CONTRACT_5 606
