#pragma once

#include "ErasePresenter.h"

#include <string_view>

// "&Forget This Site": the selected row's site counted, the user asked with
// what of it will go, and then every address of it erased that may be.
class CForgetSitePresenter : public CErasePresenter {
    Q_OBJECT
public:
    CForgetSitePresenter(CEraseView view, QObject* parent);
    void Run();
    // Whether the host of url names a site that may be forgotten.
    static bool IsOfASite(std::string_view url);

private:
    void ConfirmForgetSite(const CSiteCount& count);
};
