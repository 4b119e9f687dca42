#pragma once

// Owns the detail windows for the window hub: each is created on first use.
// The group and report windows then live until the program ends (closing
// only hides them); the IE detail and adapter windows are discarded when
// closed and built anew on their next use.

#include <functional>
#include <memory>

#include "scan/WindowPeers.h"
#include "views/AdapterText.h"

namespace nimbrela {

class Clipboard;
class Form3;
class Form4;
class Form6;
class Form7;

class DetailWindows {
public:
    DetailWindows(Clipboard& clipboard, std::function<AdapterInfo()> readAdapter,
                  std::function<ConnInfo()> readConnection);
    ~DetailWindows();

    GroupWindowApi& groupWindow();
    ReportWindowApi& reportWindow();
    IeDetailWindowApi& ieDetailWindow();
    AdapterWindowApi& adapterWindow();

    // The windows that exist now (null when not built yet or discarded).
    Form3* form3() const { return form3_.get(); }
    Form4* form4() const { return form4_.get(); }
    Form6* form6() const;
    Form7* form7() const;

    // The program ends: every detail window goes.
    void closeAll();

private:
    Clipboard& clipboard_;
    std::function<AdapterInfo()> readAdapter_;
    std::function<ConnInfo()> readConnection_;
    std::unique_ptr<Form3> form3_;
    std::unique_ptr<Form4> form4_;
    std::unique_ptr<Form6> form6_;
    std::unique_ptr<Form7> form7_;
};

}  // namespace nimbrela
