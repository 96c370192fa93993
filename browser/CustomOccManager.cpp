/*
 * Every control site this manager makes is a CCustomControlSite, so the browser control finds the
 * host's handler.
 */
#include "browser/CustomOccManager.h"

#include "browser/CustomControlSite.h"

CCustomOccManager::~CCustomOccManager() = default;

COleControlSite* CCustomOccManager::CreateSite(COleControlContainer* container) {
    return new CCustomControlSite(container);
}
