#!/usr/bin/env python3
"""Reads the helper's window the way a screen reader does: through the desktop's accessibility bus.

Run on a private session bus (run-accessible-tree.sh starts one). Starts Xvfb, starts the window program
given as the first argument with accessibility on, finds it with the real AT-SPI client (pyatspi), opens
the Keypad page with the Home page's "Edit Keypad" button, counting the events the switch sends, selects a
control on the canvas with its press action, and checks that the canvas's controls, their handles, the
inspector's fields and the colour popover's fields are there by name. Then it does what a blind person
editing a keypad does: chooses the other setup with the row's press action and opens its details, hearing
each once with its new state, selects a control on the canvas and another from the Layers list, hearing a
focus event on each while the canvas has the keyboard, and turns the selected control through the rotation
control's value; the Layers rows say which is selected, the focus events name what they come from, and the
page reads in its order on screen. Last it chooses a drawing tool and hears its hint shown, then goes to the
Home page and back, counting the events of each switch again. Prints an excerpt of the tree it read and the
Keypad page's tree with one control selected. Every wait is for a condition, with a generous limit: the
program runs with sanitizers on a shared machine.
"""

import os
import select
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

LIMIT = 180  # seconds for any one condition
POLL = 0.1  # seconds between two looks at a condition


class Failure(Exception):
    pass


# The events the client heard, as (type, name of the element they came from, the event's first detail: the
# new value of a state).
heard = []


def listen(event):
    try:
        name = event.source.name
    except Exception:  # the element may be gone by the time the event is read
        name = "?"
    heard.append((str(event.type), name, event.detail1))


def pump_events():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, condition, limit=LIMIT):
    deadline = time.monotonic() + limit
    last_error = None
    while time.monotonic() < deadline:
        pump_events()
        try:
            result = condition()
            if result:
                return result
        except Exception as error:  # the tree may change under a read; look again
            last_error = error
        time.sleep(POLL)
    raise Failure("timed out waiting for %s%s" % (what, " (%s)" % last_error if last_error else ""))


def read_line(stream, limit=LIMIT):
    deadline = time.monotonic() + limit
    line = b""
    while not line.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([stream], [], [], remaining)[0]:
            raise Failure("no line from a child process in time")
        chunk = os.read(stream.fileno() if hasattr(stream, "fileno") else stream, 1)
        if not chunk:
            raise Failure("a child process closed its output before a full line: %r" % line)
        line += chunk
    return line.decode().strip()


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1400x900x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        number = read_line(read_end)
    finally:
        os.close(read_end)
    return server, ":" + number


def stop(process, name):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        print("note: %s did not stop on SIGTERM; killing it" % name)
        process.kill()
        process.wait()


# ---- Reading the tree ------------------------------------------------------------------------------------

def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def walk(node, depth=0, limit=40):
    yield depth, node
    if depth < limit:
        for child in children(node):
            if child is not None:
                yield from walk(child, depth + 1, limit)


def find(root, name, role=None, showing=False):
    for _, node in walk(root):
        if node.name == name and (role is None or node.getRoleName() == role):
            if not showing or node.getState().contains(pyatspi.STATE_SHOWING):
                return node
    return None


def describe(node):
    parts = [node.getRoleName(), repr(node.name)]
    if node.description:
        parts.append("hint=%r" % node.description)
    states = node.getState()
    for state, word in ((pyatspi.STATE_SELECTED, "selected"), (pyatspi.STATE_CHECKED, "checked")):
        if states.contains(state):
            parts.append(word)
    try:
        text = node.queryText()
        parts.append("text=%r" % text.getText(0, -1))
    except NotImplementedError:
        pass
    try:
        parts.append("value=%s" % node.queryValue().currentValue)
    except NotImplementedError:
        pass
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    parts.append("at (%d, %d) %dx%d" % (extents.x, extents.y, extents.width, extents.height))
    return " ".join(parts)


def outline(root, limit):
    lines = []
    for depth, node in walk(root, 0, limit):
        lines.append("  " * depth + describe(node))
    return lines


def walk_showing(node, depth=0, limit=40):
    """The part of the tree on screen in reading order, as a screen reader's review of the window meets it."""
    if not node.getState().contains(pyatspi.STATE_SHOWING):
        return
    yield depth, node
    if depth < limit:
        for child in children(node):
            if child is not None:
                yield from walk_showing(child, depth + 1, limit)


def showing_outline(node):
    return ["  " * depth + describe(shown) for depth, shown in walk_showing(node)]


def do_action(node, name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() == name:
            try:
                action.doAction(i)
            except GLib.GError as error:
                # The program answers once the action's work is done, which under the sanitizers on a busy
                # machine may outlast the bus's reply timeout; the caller waits for the action's effect.
                if "Did not receive a reply" not in str(error):
                    raise
                print("note: the %s action on %r was answered late" % (name, node.name))
            return
    raise Failure("%s has no %s action" % (describe(node), name))


def press(node):
    do_action(node, "press")


def check(condition, message):
    if not condition:
        raise Failure(message)


def told(kind, name):
    """The first details (new values) of the events of `kind` heard from the element named `name`."""
    return [detail for t, n, detail in heard if t.startswith(kind) and n == name]


def mark(program, window):
    """Returns once the client has heard every event the program sent before: the program answers "mark"
    with a "checked" event of its window, and events travel in order."""
    before = len(heard)
    program.stdin.write(b"mark\n")
    program.stdin.flush()

    def marker():
        # The window is named after its page, which a key typed before the mark may have changed: its name
        # is read once the program has answered the mark.
        name = window.name
        return next((i for i in range(before, len(heard))
                     if heard[i][0].startswith("object:state-changed:checked") and heard[i][1] == name), None)

    del heard[wait_for("the program's marker event", lambda: (lambda i: None if i is None else [i])(marker()))[0]]


def switch_page(program, window, app, name, choose):
    """Goes to the page `name` by `choose` and checks what the switch told a screen reader: not a name for
    every widget the page made while it was not yet on screen, and beyond the showing changes, only the few
    states the switch really changes (the chosen page, the focus), not enabled or sensitive changes of
    widgets that stay hidden. Returns the page's item in the sidebar."""
    mark(program, window)
    del heard[:]
    choose()
    item = wait_for("the %s page chosen in the sidebar" % name,
                    lambda: (lambda item: item if item and item.getState().contains(pyatspi.STATE_SELECTED)
                             else None)(find(app, name, "list item")))
    mark(program, window)
    switch = {kind: sum(1 for t, _, _ in heard if t.startswith("object:" + kind))
              for kind in ("property-change:accessible-name", "property-change:accessible-description",
                           "state-changed:showing")}
    other_states = [(t[len("object:state-changed:"):], n) for t, n, _ in heard
                    if t.startswith("object:state-changed:") and not t.startswith("object:state-changed:showing")]
    switch["other state changes"] = len(other_states)
    print("events of the switch to the %s page: %r" % (name, switch))
    told_of = [n for kind, n, _ in heard if kind.startswith("object:property-change:accessible-")]
    check(switch["property-change:accessible-name"] <= 40 and switch["property-change:accessible-description"] <= 10,
          "the switch to %s renamed or described too much: %r, first of them %r" % (name, switch, told_of[:40]))
    check(len(other_states) <= 40, "the switch to %s changed %d states beyond showing, first of them %r"
          % (name, len(other_states), other_states[:40]))
    return item


# ---- The test --------------------------------------------------------------------------------------------

def read_window(program):
    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        for app in children(desktop):
            if app is not None and app.get_process_id() == program.pid:
                return app
        return None

    app = wait_for("the window program on the accessibility bus", application)
    # Every read goes to the program: the client must see the tree as it is now, not as it was.
    app.set_cache_mask(Atspi.Cache.NONE)

    def heard_from(event_type, name):
        return lambda: any(t.startswith(event_type) and n == name for t, n, _ in heard)

    window = wait_for("the window", lambda: next((w for w in children(app) if w.getRoleName() == "frame"), None))
    edit = wait_for("the Home page's Edit Keypad button", lambda: find(app, "Edit Keypad", "push button"))
    # The switch to the Keypad page builds it.
    keypad = switch_page(program, window, app, "Keypad", lambda: press(edit))
    canvas = wait_for("the keypad canvas", lambda: find(app, "Keypad canvas", "canvas"))
    # The page's item in the list is chosen, but the keyboard focus is not on the list.
    check(not keypad.getState().contains(pyatspi.STATE_FOCUSED), "the Keypad page's item reads as focused")
    names = [child.name for child in children(canvas)]
    for expected in ("Fire", "Shield", "Boost"):
        check(expected in names, "the canvas has no control %r: %r" % (expected, names))

    shield = find(canvas, "Shield", "push button")
    press(shield)
    wait_for("Shield selected", lambda: shield.getState().contains(pyatspi.STATE_SELECTED))
    # A screen reader that keeps its own copy of the tree learns of the change from events.
    wait_for("the event of Shield's selection", heard_from("object:state-changed:selected", "Shield"))
    wait_for("the event of Shield's new handles", heard_from("object:children-changed:add", "Shield"))
    handles = wait_for("Shield's handles", lambda: [child.name for child in children(shield)] or None)
    check(handles == ["Resize from top left", "Resize from top right", "Resize from bottom right",
                      "Resize from bottom left", "Adjust border radius"], "Shield's handles: %r" % handles)
    top_left = find(shield, "Resize from top left")
    check(top_left.description.startswith("Drag to resize this component, or use Increase and Decrease"),
          "the resize handle's hint is missing: %r" % top_left.description)
    check(top_left.getRoleName() == "push button", "the resize handle reads as %r" % top_left.getRoleName())
    rotation = wait_for("the rotation control", lambda: find(canvas, "Rotate selected component"))
    check(rotation.description == "Drag just outside the selected component edge to rotate it",
          "the rotation control's hint is missing")
    shield_box = shield.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check(shield_box.width > 0 and shield_box.height > 0, "Shield has no size on screen")
    # Its bottom-right handle grows it from that corner, a point a step: a few steps show on screen.
    for _ in range(5):
        do_action(find(shield, "Resize from bottom right"), "increase")
    wait_for("Shield grown from its bottom-right handle",
             lambda: shield.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width > shield_box.width)
    shield_box = shield.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

    # The page keeps a second, hidden inspector for its narrow layout; a person meets the one on screen.
    inspector = wait_for("the inspector", lambda: find(app, "Inspector", showing=True))
    # Sections open as a person opens them: a press on the header.
    for section in ("Position", "Corners", "Fill"):
        header = wait_for("the %s section's header" % section,
                          lambda: find(inspector, "Expand %s inspector section" % section, "push button"))
        press(header)
        wait_for("the %s section open" % section,
                 lambda: find(inspector, "Collapse %s inspector section" % section, "push button"))
    fields = {}
    for wanted in ("X position in points", "Y position in points", "Hex", "Opacity"):
        field = wait_for("the inspector's %r field" % wanted, lambda: find(inspector, wanted, "text"))
        fields[wanted] = field.queryText().getText(0, -1)
    check(all(value.strip() for value in fields.values()), "empty inspector fields: %r" % fields)
    shape = wait_for("the shape segments", lambda: find(inspector, "Shape: Rounded", "radio button"))
    check(shape.getState().contains(pyatspi.STATE_CHECKED), "the chosen shape is not checked")
    circle = find(inspector, "Shape: Circle", "radio button")
    press(circle)
    wait_for("the Circle segment checked", lambda: circle.getState().contains(pyatspi.STATE_CHECKED))
    wait_for("the event of the Circle segment", heard_from("object:state-changed:checked", "Shape: Circle"))
    swatch = find(inspector, "Open fill color picker", "push button")
    check(swatch is not None, "the fill row's swatch is missing")
    # The colour popover's fields read by their labels, not by the placeholders they show when empty.
    press(swatch)
    popover = wait_for("the fill popover", lambda: next((w for w in children(app) if w.name == "Fill"), None))
    def popover_button(name):
        return next((node for _, node in walk(popover) if node.name == name and "button" in node.getRoleName()),
                    None)

    press(wait_for("the popover's Solid tab", lambda: popover_button("Solid")))
    wait_for("the popover's hex field", lambda: find(popover, "Hex", "text", showing=True))
    popover_fields = [node.name for _, node in walk_showing(popover) if node.getRoleName() == "text"]
    check("Hex" in popover_fields and "Opacity" in popover_fields
          and not any(name in ("", "000000", "100") for name in popover_fields),
          "the popover's fields read as %r" % popover_fields)
    press(popover_button("Close"))
    wait_for("the fill popover closed", lambda: not popover.getState().contains(pyatspi.STATE_SHOWING))
    program.stdin.write(b"activate\n")
    program.stdin.flush()
    wait_for("the window active again", lambda: window.getState().contains(pyatspi.STATE_ACTIVE))

    # ---- A setup chosen, a control selected from the Layers and another on the canvas, then turned.
    racing = wait_for("the Racing setup's row", lambda: find(app, "Racing keypad setup", "list item", showing=True))
    arcade = find(app, "Arcade keypad setup", "list item", showing=True)
    check(racing.parent.getRoleName() == "list", "the setups read as a %r" % racing.parent.getRoleName())
    check(arcade.getState().contains(pyatspi.STATE_SELECTED), "the edited setup is not the selected row")
    del heard[:]
    press(racing)
    wait_for("Racing chosen", lambda: racing.getState().contains(pyatspi.STATE_SELECTED))
    check(not arcade.getState().contains(pyatspi.STATE_SELECTED), "two setups read as edited")
    check(not racing.getState().contains(pyatspi.STATE_CHECKED), "the edited setup reads as gathered")
    wait_for("Racing's controls on the canvas", lambda: find(canvas, "Gas", "push button"))
    # A screen reader hears the choice once on each row, with its new state, and nothing of the gathered ones.
    mark(program, window)
    chosen = {name: (told("object:state-changed:selected", name), told("object:state-changed:checked", name))
              for name in ("Racing keypad setup", "Arcade keypad setup")}
    check(chosen == {"Racing keypad setup": ([1], []), "Arcade keypad setup": ([0], [])},
          "the choice of a setup was heard as (selected, checked) %r" % chosen)

    def racing_open():
        return racing.getState().contains(pyatspi.STATE_EXPANDED)

    if racing_open():
        press(wait_for("Racing's chevron", lambda: find(app, "Collapse Racing setup details", "push button")))
        wait_for("Racing's details closed", lambda: not racing_open())
    del heard[:]
    press(wait_for("Racing's chevron", lambda: find(app, "Expand Racing setup details", "push button")))
    wait_for("Racing's details open", racing_open)
    mark(program, window)
    opened = told("object:state-changed:expanded", "Racing keypad setup")
    check(opened == [1], "the opened details were heard as %r" % opened)
    if find(app, "Select Gas", "push button", showing=True) is None:
        press(wait_for("Racing's chevron", lambda: find(app, "Expand Racing setup details", "push button")))
    select_gas = wait_for("the Layers row of Gas", lambda: find(app, "Select Gas", "push button", showing=True))
    select_brake = find(app, "Select Brake", "push button", showing=True)
    check(not select_gas.getState().contains(pyatspi.STATE_SELECTED), "Gas's Layers row reads as selected")
    del heard[:]
    press(select_gas)
    gas = find(canvas, "Gas", "push button")
    wait_for("Gas selected from the Layers", lambda: gas.getState().contains(pyatspi.STATE_SELECTED))
    # Its Layers row says so too, and tells a listening screen reader.
    wait_for("Gas's Layers row selected", lambda: select_gas.getState().contains(pyatspi.STATE_SELECTED))
    wait_for("the event of Gas's Layers row", heard_from("object:state-changed:selected", "Select Gas"))
    # The canvas has held the keyboard focus since Shield's press: Gas takes it on.
    wait_for("the focus event of Gas", heard_from("object:state-changed:focused", "Gas"))
    check(gas.getState().contains(pyatspi.STATE_FOCUSED), "the selected control does not read as focused")
    # A selection renames only what changed: no Layers row is told of a new name.
    renamed = [name for kind, name, _ in heard if kind.startswith("object:property-change:accessible-name")
               and name in ("Select Gas", "Select Brake")]
    check(not renamed, "Layers rows renamed: %r" % renamed)

    brake = find(canvas, "Brake", "push button")
    press(brake)
    wait_for("Brake selected on the canvas", lambda: brake.getState().contains(pyatspi.STATE_SELECTED))
    # A press is a click: the canvas takes the keyboard focus, and Brake with it.
    wait_for("the focus event of Brake", heard_from("object:state-changed:focused", "Brake"))
    check(brake.getState().contains(pyatspi.STATE_FOCUSED), "the pressed control does not read as focused")
    check(not gas.getState().contains(pyatspi.STATE_SELECTED), "Gas is still selected")
    wait_for("Brake's Layers row selected", lambda: select_brake.getState().contains(pyatspi.STATE_SELECTED))
    check(not select_gas.getState().contains(pyatspi.STATE_SELECTED), "Gas's Layers row is still selected")

    dial = wait_for("the rotation control of Brake", lambda: find(canvas, "Rotate selected component"))
    check(dial.queryValue().currentValue == 0, "Brake starts turned")
    dial.queryValue().currentValue = 45.0
    wait_for("Brake turned to 45 degrees", lambda: abs(dial.queryValue().currentValue - 45) < 0.01)
    if find(app, "Rotation in degrees", "text", showing=True) is None:
        press(wait_for("the Position section's header",
                       lambda: find(app, "Expand Position inspector section", "push button", showing=True)))
    rotation = wait_for("the inspector's rotation field",
                        lambda: find(app, "Rotation in degrees", "text", showing=True))
    wait_for("the rotation field showing 45", lambda: float(rotation.queryText().getText(0, -1)) == 45)
    focus_events = [name for kind, name, _ in heard if kind.startswith("object:state-changed:focused")]

    print("Accessible tree read through AT-SPI (excerpt):")
    print("  " + describe(keypad))
    for line in outline(canvas, 2):
        print("  " + line)
    for name in ("X position in points", "Y position in points", "Open fill color picker", "Hex", "Opacity",
                 "Shape: Rounded", "Shape: Circle"):
        print("  " + describe(find(inspector, name)))
    print("inspector fields: %r" % fields)
    print("focus events heard while selecting from the Layers and the canvas: %r" % focus_events)
    check(focus_events and all(focus_events), "a focus event without a name: %r" % focus_events)
    page = find(app, "Keypad editor")
    # The page reads in its order on screen, as Tab walks it: the setups, the canvas column (its toolbar,
    # then the canvas), the inspector.
    shown = [node.name for _, node in walk_showing(page)]
    parts = ("Racing keypad setup", "Select controls", "Keypad canvas", "Inspector")
    order = [shown.index(part) if part in shown else -1 for part in parts]
    check(-1 not in order and order == sorted(order), "the page reads out of order: %r" % list(zip(parts, order)))
    print("The Keypad page with Brake selected, as it shows:")
    for line in showing_outline(page):
        print("  " + line)

    # Choosing a drawing tool shows its hint on the canvas, which a screen reader hears as a notification
    # showing. The Select tool takes it away again.
    press(wait_for("the Shape tools button", lambda: find(app, "Shape tools", "push button", showing=True)))
    # The menu is a pop-up the tree leaves out: the program takes its first entry, Rectangle, with the keys.
    program.stdin.write(b"shape\n")
    program.stdin.flush()
    hint = wait_for("the tool hint", lambda: find(canvas, "Drag to Rectangle"))
    check(hint.getRoleName() == "notification", "the tool hint reads as %r" % hint.getRoleName())
    wait_for("the tool hint told as it shows", heard_from("object:state-changed:showing", "Drag to Rectangle"))
    print("The tool hint as it shows: " + describe(hint))
    press(find(app, "Select controls", "push button", showing=True))
    wait_for("the tool hint gone with the Select tool", lambda: find(canvas, "Drag to Rectangle") is None)

    # Away and back with the inspector's sections open: the sections hidden with the page turn hundreds of
    # widgets, of which a reader needs to hear none.
    for name in ("Home", "Keypad"):
        item = find(app, name, "list item")
        switch_page(program, window, app, name, lambda: press(item))


def run_window(test, arguments=()):
    """Starts Xvfb and the window program named by the first command-line argument (with `arguments`) with
    accessibility on, listening to its events, and runs `test(program)`; returns the exit status."""
    xvfb = program = None
    try:
        # Asking for the desktop starts the accessibility bus, which the program's toolkit then joins.
        pyatspi.Registry.getDesktop(0)
        xvfb, display = start_xvfb()
        os.environ["DISPLAY"] = display
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           QT_ACCESSIBILITY="1")
        # libxcb copies names with strndup out of buffers that hold no terminating zero, which is valid;
        # the sanitizer's strict string checks take it for an overflow.
        asan = environment.get("ASAN_OPTIONS", "")
        environment["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "strict_string_checks=0"
        pyatspi.Registry.registerEventListener(listen, "object:state-changed", "object:children-changed",
                                               "object:property-change:accessible-name",
                                               "object:property-change:accessible-description")
        program = subprocess.Popen([sys.argv[1]] + list(arguments), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   env=environment)
        line = read_line(program.stdout)
        check(line == "ready", "the window program said %r" % line)
        test(program)
        # Closing its input asks the program to quit; its exit shows whether it ended cleanly.
        program.stdin.close()
        code = program.wait(timeout=LIMIT)
        check(code == 0, "the window program ended with %d" % code)
        print("1 passed, 0 failed")
        return 0
    except Failure as failure:
        print("FAIL: %s" % failure)
        return 1
    finally:
        stop(program, "the window program")
        stop(xvfb, "Xvfb")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: read_accessible_tree.py WINDOW_PROGRAM")
        sys.exit(2)
    sys.exit(run_window(read_window))
