#include "support/EngineFixture.hpp"

#include "engine/content/ActionInfo.hpp"
#include "engine/core/Find.hpp"
#include "game/ui/PopupUi.hpp"
#include "game/ui/UIManager.hpp"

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

TEST_F(UIManagerTest, SecondPopupReplacesTheFirstAndOnlyItsActionRuns) {
    ui->ShowPopup("first", [this] { closed.push_back("first"); });
    ui->ShowPopup("second", [this] { closed.push_back("second"); });
    EXPECT_EQ(ui->CurrentMessage(), "second");
    EXPECT_EQ(Close()->onClick.listenerCount(), 1);

    ui->ClosePopup();
    EXPECT_EQ(closed, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(ui->IsPopupOpen());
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
