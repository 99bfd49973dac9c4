#pragma once
// Reads the interface's XML layouts. A layout file holds a <canvas> with its widget tree, and may
// declare styles (named sets of attributes), templates (widget trees reused by name), palette
// colours and designer values; files of shared styles and templates (the widget kit) are included
// once into the library and used by every screen.
//
//   <layout>
//     <include file="kit.xml"/>
//     <palette name="amber" value="#FFB527"/>
//     <style name="Caption" font="title" size="44" outline="4"/>
//     <template name="AmberButton">
//       <button sprite="ui/button_amber" size="380 132"><label name="Label" style="Caption"
//       anchor="stretch"/></button>
//     </template>
//     <value name="waitTimeForNextCard" value="0.85"/>
//     <canvas name="Home">
//       <use template="AmberButton" name="BtnBattle" anchor="bottom" pos="0 160"
//       Label.term="MainMenusTexts/battle"/>
//     </canvas>
//   </layout>
//
// A <use> builds the template, then applies its own attributes to the template's root; an
// attribute written "Part.attribute" goes to the descendant named Part. A label's `term` takes
// the text of a localisation term. Unknown elements, terms,
// attributes, styles, templates, sprites and fonts are errors that name the file and line.

#include "engine/ui/layout_error.h"
#include "engine/ui/services.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::ui {

class Canvas;
class Layout;
class Widget;

class LayoutLibrary : public std::enable_shared_from_this<LayoutLibrary> {
public:
    // `root` is the folder of the layout files (assets/ui); `services` check sprites and fonts.
    static std::shared_ptr<LayoutLibrary> Create(std::filesystem::path root, UiServices services);
    ~LayoutLibrary();

    // Reads a file's styles, templates and palette (a file of shared parts), once.
    void Include(std::string_view file);
    // Builds the canvas of a layout file. Throws LayoutError naming the file.
    Layout Load(std::string_view file);
    // A fresh copy of a template, for rows and tiles made at run time.
    std::unique_ptr<Widget> Instantiate(std::string_view templateName) const;
    bool HasTemplate(std::string_view name) const;

    const UiServices& Services() const { return services_; }

    struct Source;
    struct Part;

private:
    LayoutLibrary(std::filesystem::path root, UiServices services);
    Source& Read(std::string_view file);
    void Declare(Source& source);

    friend class LayoutBuilder;
    std::filesystem::path root_;
    UiServices services_;
    std::vector<std::unique_ptr<Source>> sources_;
    std::map<std::string, std::unique_ptr<Part>, std::less<>> styles_, templates_;
    std::map<std::string, std::string, std::less<>> palette_;
};

// A loaded screen: its canvas, its designer values and the file it came from, for binding.
class Layout {
public:
    Layout(std::string file, std::unique_ptr<Canvas> canvas,
           std::map<std::string, std::string, std::less<>> values,
           std::shared_ptr<const LayoutLibrary> library);
    Layout(Layout&&) noexcept;
    Layout& operator=(Layout&&) noexcept;
    ~Layout();

    const std::string& File() const { return file_; }
    Canvas& Root() const { return *canvas_; }

    // The widget of that name and kind. Throws LayoutError naming the file when there is none.
    template <typename T>
    T& Get(std::string_view name) const {
        if (auto* w = dynamic_cast<T*>(FindWidget(name))) return *w;
        Missing(name, T::kKind);
    }
    float Number(std::string_view name) const;
    std::string Text(std::string_view name) const;

    std::unique_ptr<Widget> Instantiate(std::string_view templateName) const;

private:
    Widget* FindWidget(std::string_view name) const;
    [[noreturn]] void Missing(std::string_view name, std::string_view kind) const;
    const std::string& Value(std::string_view name) const;

    std::string file_;
    std::unique_ptr<Canvas> canvas_;
    std::map<std::string, std::string, std::less<>> values_;
    std::shared_ptr<const LayoutLibrary> library_;
};

}  // namespace ombrel::ui
