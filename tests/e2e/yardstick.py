#!/usr/bin/python3
"""A small GTK 3 window with the same kinds of controls as the launcher, for the screen reader checks to walk:
what Orca says here is what a screen reader user expects to hear from such controls.

  yardstick.py

Two buttons "Exit" and "Release" above a notebook with the tabs "Main" and "Documents", a few buttons on each
page. "Edit Description...", a button on the first page and the first item of each page button's menu (Shift+F10),
asks for a description in a small window with a one-line entry holding "first" (Enter or Escape closes it).
"""
import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402


def ask_description(_sender, owner):
    dialog = Gtk.Dialog(title="Edit Description...", transient_for=owner, modal=True)
    label = Gtk.Label(label="Description", xalign=0)
    entry = Gtk.Entry(text="first", activates_default=True)
    label.set_mnemonic_widget(entry)  # the entry is named by its label, as a screen reader user meets it
    box = dialog.get_content_area()
    box.set_border_width(8)
    box.set_spacing(4)
    box.add(label)
    box.add(entry)
    dialog.add_button("OK", Gtk.ResponseType.OK)
    dialog.set_default_response(Gtk.ResponseType.OK)
    dialog.show_all()
    dialog.run()
    dialog.destroy()


def button_menu(button, owner):
    menu = Gtk.Menu(attach_widget=button)
    for name in ("Edit Description...", "Choose File..."):
        item = Gtk.MenuItem(label=name)
        item.connect("activate", ask_description, owner)
        menu.append(item)
    menu.show_all()
    menu.popup_at_widget(button, Gdk.Gravity.SOUTH_WEST, Gdk.Gravity.NORTH_WEST, Gtk.get_current_event())
    menu.select_first(False)  # as GTK's own entries do with a menu asked for from the keyboard
    return True


def page(names, owner):
    grid = Gtk.Grid(row_spacing=4, column_spacing=4, border_width=8)
    for index, name in enumerate(names):
        button = Gtk.Button(label=name)
        if name == "Edit Description...":
            button.connect("clicked", ask_description, owner)
        else:
            button.connect("popup-menu", button_menu, owner)
        grid.attach(button, index % 2, index // 2, 1, 1)
    return grid


def main():
    window = Gtk.Window(title="Yardstick")
    window.connect("destroy", Gtk.main_quit)
    column = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=4, border_width=8)
    row = Gtk.Box(spacing=4)
    for name in ("Exit", "Release"):
        row.add(Gtk.Button(label=name))
    column.add(row)
    notebook = Gtk.Notebook()
    notebook.append_page(page(["first", "Empty button 2", "Edit Description..."], window), Gtk.Label(label="Main"))
    notebook.append_page(page(["second", "Empty button 2"], window), Gtk.Label(label="Documents"))
    column.add(notebook)
    window.add(column)
    window.show_all()
    Gtk.main()


main()
