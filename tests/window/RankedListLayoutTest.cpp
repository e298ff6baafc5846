// The ranked lists of the real Main scene, on a board of a dozen players one
// of whom has a name of 20 characters: no control drawn above a list covers
// any part of a row that the list shows, with the list scrolled to its top
// and to its end. A control is above a row when its canvas sorts higher, or
// when it comes later in the same canvas.

#include "support/MainSceneRun.hpp"
#include "support/QuietConsole.hpp"

#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/boards/RankedLists.hpp"
#include "server/Backend.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Empty() const { return right <= left || top <= bottom; }
    Box Intersect(const Box& o) const {
        return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right), std::min(top, o.top)};
    }
    std::string Text() const {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "(%.0f,%.0f)-(%.0f,%.0f)", left, bottom, right, top);
        return buffer;
    }
};

/// Where an object shows on the screen; the canvases here are overlays, whose world points are screen points.
Box ScreenBox(const engine::GameObject& object) {
    const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const engine::Vec3& c : corners) {
        b.left = std::min(b.left, c.x);
        b.right = std::max(b.right, c.x);
        b.bottom = std::min(b.bottom, c.y);
        b.top = std::max(b.top, c.y);
    }
    return b;
}

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

/// Every object in drawing order within its canvas: depth first, children in order.
std::map<const engine::GameObject*, int> DrawOrder() {
    std::map<const engine::GameObject*, int> order;
    int next = 0;
    std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& o) {
        order[&o] = next++;
        for (int i = 0; i < o.childCount(); ++i) visit(*o.GetChild(i));
    };
    for (const auto& root : engine::Engine::Instance().ActiveScene().roots()) visit(*root);
    return order;
}

engine::Canvas* CanvasOf(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<engine::Canvas>()) return c->rootCanvas();
    return nullptr;
}

/// The controls that cover a part of a row the list shows: "control path over row N at box".
std::vector<std::string> CoveredRows(engine::GameObject& content) {
    engine::GameObject* view = content.parent();
    const Box shown = ScreenBox(*view);
    std::map<const engine::GameObject*, int> order = DrawOrder();
    std::vector<std::string> covered;
    std::vector<engine::Selectable*> controls = engine::FindObjectsOfType<engine::Selectable>();
    for (int i = 0; i < content.childCount(); ++i) {
        const engine::GameObject& row = *content.GetChild(i);
        const Box visible = ScreenBox(row).Intersect(shown);
        if (visible.Empty()) continue;
        const engine::Canvas* rowCanvas = CanvasOf(row);
        for (const engine::Selectable* control : controls) {
            const engine::GameObject& c = *control->gameObject();
            if (!c.activeInHierarchy() || c.IsChildOf(view)) continue;
            const engine::Canvas* canvas = CanvasOf(c);
            if (!canvas || !rowCanvas || !canvas->DrawsInScreenSpace()) continue;
            const bool above = canvas == rowCanvas ? order[&c] > order[&row]
                                                   : canvas->sortingOrder >= rowCanvas->sortingOrder;
            if (!above) continue;
            const Box overlap = ScreenBox(c).Intersect(visible);
            if (!overlap.Empty())
                covered.push_back(PathOf(c) + " over row " + std::to_string(i + 1) + " at " + overlap.Text());
        }
    }
    return covered;
}

constexpr const char* kBoard = "friday_leaderboard_buckets"; // the board of 2027-01-01

/// Eleven other players on today's board, one of them with a name of 20 characters.
void AddRivals(MainSceneRun& run) {
    const char* names[] = {"Lily Pad",     "Hopper",      "Ribbit King", "Toadally Awesome", "Mossy Stone Leaper",
                           "Frogger Fan",  "Puddle",      "Newt",        "Croaky",           "Sir Leaps-a-Lot",
                           "Maximilian Hopsworth"};
    double score = 40;
    for (const char* name : names) {
        server::SignInResult rival = run.suite().Backend().SignInAnonymously(std::nullopt);
        run.suite().Backend().UpdateDisplayName(rival.sessionToken, name);
        run.suite().Backend().AddPlayerScore(rival.sessionToken, kBoard, score);
        score -= 3;
    }
}

std::filesystem::path WriteScript(const std::string& name, const std::string& lines) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("daylily-" + name + "-" + std::to_string(::getpid()) + ".input");
    std::ofstream(path) << lines;
    return path;
}

void ExpectNoRowCovered(MainSceneRun& run, engine::GameObject& content, const char* list) {
    auto* scroll = content.parent()->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    for (float position : {1.0f, 0.0f}) {
        scroll->SetVerticalNormalizedPosition(position);
        run.engine().RunFrames(2);
        const std::vector<std::string> covered = CoveredRows(content);
        EXPECT_TRUE(covered.empty()) << list << " list scrolled to " << (position > 0.5f ? "its top" : "its end")
                                     << ": " << ::testing::PrintToString(covered);
    }
}

class RankedListLayoutTest : public ::testing::Test {
protected:
    QuietConsole quiet;
};

TEST_F(RankedListLayoutTest, NoControlCoversARowOfTheMenusList) {
    const std::filesystem::path script =
        WriteScript("menu-list", "30 tap AnalyticsConsent/Screen/Window/DeclineButton\n"
                                 "150 tap GreetingPopup/Popup/Window/Button\n"
                                 "180 tap NameSetCanvas/NameWindow/Window/NameField\n"
                                 "182 text Bartholomew Frogsley\n"
                                 "190 tap NameSetCanvas/NameWindow/Window/ConfirmButton\n"
                                 "220 tap User-Interface/PreOrderBonusPopup/Window/CollectButton\n");
    MainSceneRun run(script);
    std::filesystem::remove(script);
    AddRivals(run);
    game::RankedLists* lists = game::RankedLists::Instance();
    ASSERT_NE(lists, nullptr);
    engine::GameObject* content = lists->leaderboardsContentPanel.Get();
    ASSERT_NE(content, nullptr);
    for (int i = 0; i < 900 && content->childCount() < 12; ++i) run.engine().RunFrames(1);
    ASSERT_EQ(content->childCount(), 12) << "the player and the eleven others";
    run.engine().RunFrames(60); // the gift's popup closed, the menu as a player sees it
    ExpectNoRowCovered(run, *content, "the menu's");
}

TEST_F(RankedListLayoutTest, NoControlCoversARowOfTheDeathScreensList) {
    // The scripted run up to its fall, the name chosen once the welcome popup has gone.
    std::ifstream in(MainSceneRun::ScriptedRunInput());
    std::string lines, line;
    while (std::getline(in, line)) {
        const int frame = std::atoi(line.c_str());
        if (line.empty() || line[0] == '#' || frame >= 1300) continue;
        lines += line + "\n";
        if (frame == 194) {
            lines += "230 tap NameSetCanvas/NameWindow/Window/NameField\n"
                     "232 text Bartholomew Frogsley\n"
                     "240 tap NameSetCanvas/NameWindow/Window/ConfirmButton\n";
        }
    }
    const std::filesystem::path script = WriteScript("death-list", lines);
    MainSceneRun run(script);
    std::filesystem::remove(script);
    AddRivals(run);
    game::RankedLists* lists = game::RankedLists::Instance();
    ASSERT_NE(lists, nullptr);
    engine::GameObject* content = lists->leaderboardsContentPanelOnDeath.Get();
    ASSERT_NE(content, nullptr);
    for (int i = 0; i < 1800 && !(content->activeInHierarchy() && content->childCount() == 12); ++i)
        run.engine().RunFrames(1);
    ASSERT_TRUE(content->activeInHierarchy()) << "the death screen opened";
    ASSERT_EQ(content->childCount(), 12);
    run.engine().RunFrames(120); // the screen's panels have slid in
    ExpectNoRowCovered(run, *content, "the death screen's");
}

} // namespace
