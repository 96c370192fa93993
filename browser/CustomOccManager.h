#pragma once

#include "platform/afx/ControlContainer.h"

// The control container manager the application installs at start-up: every control site it
// makes is a CCustomControlSite, so the browser control finds the host's decisions on its site.
class CCustomOccManager : public COccManager {
public:
    CCustomOccManager() = default;
    ~CCustomOccManager() override;

    COleControlSite* CreateSite(COleControlContainer* container) override;
};
