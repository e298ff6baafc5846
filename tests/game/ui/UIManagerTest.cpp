#include "support/EngineFixture.hpp"
#include "support/QuietConsole.hpp"

#include "engine/content/ActionInfo.hpp"
#include "engine/core/Find.hpp"
#include "game/ui/PopupUi.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/GreetingsPopUpManager.hpp"
#include "engine/util/PlayerPrefs.hpp"

#include <functional>
#include <optional>

#include <string>
#include <vector>

using engine::GameObject;
using game::UIManager;

namespace {

class UIManagerTest : public EngineFixture {
protected:
    UIManagerTest() { ui = uitest::AddUIManagerWithPopup(); }

    GameObject* Panel() const { return ui->popupPanel.Get(); }
    engine::Button* Close() const { return ui->popupCloseButton.Get(); }

    UIManager* ui = nullptr;
    std::vector<std::string> closed;
};

TEST_F(UIManagerTest, CloseHidesThePopupThenRunsItsAction) {
    ui->ShowPopup("Saved.", [this] {
        closed.push_back(Panel()->activeSelf() ? "while shown" : "after hiding");
    });
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_EQ(ui->popupMessage->text, "Saved.");
    EXPECT_TRUE(closed.empty());

    Close()->Press();
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_EQ(closed, (std::vector<std::string>{"after hiding"}));
    Close()->Press(); // the button is hidden with the panel: nothing more runs
    EXPECT_EQ(closed.size(), 1u);
}

// What the player sees as each popup is closed in turn: the popup on top goes,
// the one below comes back, and the closed popup's own action runs.
TEST(UIManagerStackTest, EachCloseTakesTheTopPopupAndRunsItsAction) {
    enum class Then { Nothing, Record, Reload };
    struct Shown {
        std::string message;
        Then then;
    };
    struct AfterClose {
        std::string showing; // "" when no popup is open
        std::vector<std::string> ran;
    };
    struct Case {
        const char* name;
        bool overWelcome;
        std::vector<Shown> popups;
        std::vector<AfterClose> closes;
        bool welcomeAtEnd;
    };
    const Case cases[] = {
        {"one popup", false, {{"Saved.", Then::Record}}, {{"", {"Saved."}}}, false},
        {"two stacked",
         false,
         {{"first", Then::Record}, {"second", Then::Record}},
         {{"first", {"second"}}, {"", {"second", "first"}}},
         false},
        {"three stacked, the middle without an action",
         false,
         {{"a", Then::Record}, {"b", Then::Nothing}, {"c", Then::Record}},
         {{"b", {"c"}}, {"a", {"c"}}, {"", {"c", "a"}}},
         false},
        // The reload rebuilds the scene: the popups below go with it, and the
        // next attempt may show its own.
        {"a popup whose closing reloads",
         false,
         {{"Invalid name.", Then::Record}, {"Error: Internet connection error.", Then::Reload}},
         {{"", {"Error: Internet connection error.", "reload"}}},
         false},
        {"a popup over the welcome", true, {{"Error: No internet.", Then::Record}}, {{"", {"Error: No internet."}}}, true},
    };
    QuietConsole quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        engine::PlayerPrefs::DeleteAll();
        engine.RegisterScene("Main", [](engine::Scene&) {
            uitest::AddUIManagerWithPopup();
            GameObject* welcome = GameObject::Create("Welcome");
            GameObject* panel = GameObject::Create("Popup", welcome);
            panel->SetActive(false);
            auto* greeting = welcome->AddComponent<game::GreetingsPopUpManager>();
            greeting->target_number = 1;
            greeting->popUp = panel;
        });
        engine.LoadScene("Main");
        auto welcomeShown = [] {
            GameObject* w = engine::FindObjectByName("Welcome", true);
            GameObject* panel = w ? w->FindChild("Popup") : nullptr;
            return panel && panel->activeInHierarchy();
        };
        if (c.overWelcome) {
            engine.RunFrames(125); // the welcome shows after 2 s
            ASSERT_TRUE(welcomeShown());
        }
        std::vector<std::string> ran;
        UIManager* ui = UIManager::Instance();
        for (const Shown& p : c.popups) {
            std::function<void()> action;
            if (p.then == Then::Record) action = [&ran, m = p.message] { ran.push_back(m); };
            if (p.then == Then::Reload) action = [&ran, &engine, m = p.message] {
                ran.push_back(m);
                ran.push_back("reload");
                engine.ReloadScene();
            };
            ui->ShowPopup(p.message, action);
        }
        EXPECT_EQ(ui->CurrentMessage(), c.popups.back().message);
        for (const AfterClose& step : c.closes) {
            UIManager::Instance()->ClosePopup();
            engine.RunFrames(1);
            UIManager* now = UIManager::Instance();
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(now->IsPopupOpen(), !step.showing.empty());
            if (!step.showing.empty()) {
                EXPECT_EQ(now->CurrentMessage(), step.showing);
            }
            EXPECT_EQ(ran, step.ran);
            std::optional<game::PopupReportValues> report = UIManager::ReadReportValues();
            EXPECT_EQ(report.has_value(), !step.showing.empty());
            if (report) {
                EXPECT_EQ(report->message, step.showing);
            }
        }
        EXPECT_EQ(welcomeShown(), c.welcomeAtEnd);
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(UIManagerTest, ReportShowsThePopupOnTopAsShownAndNothingWhenNoneIsOpen) {
    EXPECT_FALSE(UIManager::ReadReportValues());
    ui->ShowError("first");
    ui->ShowPopup("second");
    std::optional<game::PopupReportValues> report = UIManager::ReadReportValues();
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->visible);
    EXPECT_EQ(report->message, "second");
    ui->ClosePopup();
    ASSERT_TRUE(UIManager::ReadReportValues());
    EXPECT_EQ(UIManager::ReadReportValues()->message, "Error: first");
    ui->ClosePopup();
    EXPECT_FALSE(UIManager::ReadReportValues());
}

TEST_F(UIManagerTest, ErrorIsPrefixedAndWithoutActionCloseOnlyHides) {
    ui->ShowError("Invalid name. Please choose another name.", nullptr);
    EXPECT_EQ(ui->CurrentMessage(), "Error: Invalid name. Please choose another name.");
    EXPECT_TRUE(ui->IsPopupOpen());
    ui->ClosePopup();
    EXPECT_FALSE(ui->IsPopupOpen());
    EXPECT_EQ(ui->CurrentMessage(), "Error: Invalid name. Please choose another name.");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(UIManagerTest, ErrorCloseActionRuns) {
    ui->ShowError("Internet connection error. Please restart the game.", [this] { closed.push_back("reload"); });
    EXPECT_EQ(ui->CurrentMessage(), "Error: Internet connection error. Please restart the game.");
    ui->ClosePopup();
    EXPECT_EQ(closed, (std::vector<std::string>{"reload"}));
}

TEST_F(UIManagerTest, SceneActionsStayWhileEarlierCodeListenersGo) {
    int sceneCalls = 0;
    engine::ActionInfo sceneAction{"PlayClick", engine::ActionArgumentType::None,
                                   [&](engine::Component&, const engine::ActionArgument&) { ++sceneCalls; }};
    engine::ActionBinding binding;
    binding.target = ui;
    binding.action = "PlayClick";
    binding.info = &sceneAction;
    Close()->onClick.persistentCalls.push_back(binding);
    Close()->onClick.AddListener([this] { closed.push_back("added by other code"); });

    ui->ShowPopup("hello", [this] { closed.push_back("popup"); });
    ui->ClosePopup();
    EXPECT_EQ(sceneCalls, 1);
    EXPECT_EQ(closed, (std::vector<std::string>{"popup"}));
}

TEST_F(UIManagerTest, CloseActionMayOpenTheNextPopup) {
    ui->ShowPopup("one", [this] {
        closed.push_back("one");
        ui->ShowPopup("two", [this] { closed.push_back("two"); });
    });
    ui->ClosePopup();
    EXPECT_TRUE(ui->IsPopupOpen()) << "the second popup stays up";
    EXPECT_EQ(ui->CurrentMessage(), "two");
    ui->ClosePopup();
    EXPECT_EQ(closed, (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(ui->IsPopupOpen());
}

TEST_F(UIManagerTest, MissingPopupReferenceShowsNothingAndNeverRunsTheAction) {
    for (const std::string missing : {"popupPanel", "popupMessage", "popupCloseButton"}) {
        SCOPED_TRACE(missing);
        log.Clear();
        engine::DestroyImmediate(ui->gameObject());
        ui = uitest::AddUIManagerWithPopup();
        GameObject* panel = Panel();
        engine::Button* close = Close();
        if (missing == "popupPanel") ui->popupPanel.Reset();
        if (missing == "popupMessage") ui->popupMessage.Reset();
        if (missing == "popupCloseButton") ui->popupCloseButton.Reset();

        ui->ShowError("Internet connection error. Please restart the game.", [this] { closed.push_back("ran"); });
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Popup UI elements are not assigned in UIManager."));
        EXPECT_FALSE(panel->activeSelf());
        panel->SetActive(true);
        close->Press();
        EXPECT_TRUE(closed.empty());
    }
}

TEST_F(UIManagerTest, OwnOverlaySetsItsTextAndIsIgnoredWhenUnset) {
    ui->ShowLoadingScreen("Loading..."); // no overlay in this scene: nothing happens
    GameObject* overlay = GameObject::Create("Overlay", ui->gameObject());
    overlay->SetActive(false);
    ui->loadingScreen = overlay;
    ui->loadingText = GameObject::Create("Label", overlay)->AddComponent<engine::Text>();
    ui->ShowLoadingScreen("Loading ghosts");
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(ui->loadingText->text, "Loading ghosts");
    ui->HideLoadingScreen();
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(UIManagerTest, OnePerSceneTheFirstStaysAndTheNextSceneRegistersItsOwn) {
    EXPECT_EQ(UIManager::Instance(), ui);
    GameObject* copy = GameObject::Create("UICopy");
    copy->AddComponent<UIManager>();
    Frames(1);
    EXPECT_EQ(UIManager::Instance(), ui);
    EXPECT_EQ(engine::FindObjectByName("UICopy", true), nullptr);

    UIManager* next = nullptr;
    engine->RegisterScene("Main", [&](engine::Scene&) { next = uitest::AddUIManagerWithPopup(); });
    engine->LoadScene("Main");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(UIManager::Instance(), next);
}

} // namespace
