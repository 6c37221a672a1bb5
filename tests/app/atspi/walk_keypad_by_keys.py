#!/usr/bin/env python3
"""Works the Keypad page the way a blind person with the keyboard does: key events alone, heard through the
desktop's accessibility bus by a real AT-SPI client from a fresh start, nothing of the tree read before the
keys are typed.

Run on a private session bus (run-accessible-tree.sh WINDOW_PROGRAM walk_keypad_by_keys.py). The window
program opens with one setup of the built-in controls and types the keys the client sends on its input.
What a screen reader must hear: Tab onto a canvas control is a focus event under the name the Layers give
it; a shape drawn by keys and a control brought back by undo are heard focused and selected; the focus
stays with the keys (Space on a Layers row, redo from the inspector) and one object reads as focused;
Escape in the inspector and Delete on a Layers row leave the focus on the page next to where it was; Right
on the Output segmented control changes the segment, not the control's place; the Sends picker's menu opens
on its item, and the picker takes the focus back with its new value, which the Label field's description
follows.
"""

import sys

from read_accessible_tree import (Failure, children, check, find, heard, mark, pyatspi, run_window, told,
                                  wait_for, walk_showing, Atspi)

# What the Layers list calls the built-in controls; the canvas must use the same names.
BUILT_IN_NAMES = {"Up", "Down", "Left", "Right", "Action 1", "Action 2", "Action 3", "Action 4", "Menu", "Pause"}
# Tab stops between two places of the walk; the window has far fewer on the Keypad page.
MOST_STOPS = 200
# State changes a page switch may tell beyond what shows and hides: the sidebar's choice and the focus, and
# a few dozen of widgets on the page that appears.
MOST_SWITCH_CHANGES = 40


def focus_events(start=0):
    """The names of the elements heard taking the focus since `start`, in order."""
    return [name for kind, name, detail in heard[start:]
            if kind.startswith("object:state-changed:focused") and detail == 1]


def focused_objects(window):
    """The name of every object on screen in the window that reads as focused."""
    return [node.name for _, node in walk_showing(window) if node.getState().contains(pyatspi.STATE_FOCUSED)]


def focused_node(window):
    """The object on screen in the window that reads as focused."""
    return next(node for _, node in walk_showing(window) if node.getState().contains(pyatspi.STATE_FOCUSED))


def heard_after(start, kind, name):
    """The indices of the events of `kind` from the element named `name` heard since `start`."""
    return [i for i in range(start, len(heard)) if heard[i][0].startswith(kind) and heard[i][1] == name]


def walk_by_keys(program):
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for("the window program on the accessibility bus",
                   lambda: next((a for a in children(desktop)
                                 if a is not None and a.get_process_id() == program.pid), None))
    # Every read goes to the program: the client must see the tree as it is now, not as it was.
    app.set_cache_mask(Atspi.Cache.NONE)
    window = wait_for("the window", lambda: next((w for w in children(app) if w.getRoleName() == "frame"), None))

    def key(sequence):
        """Types `sequence` and returns once every event it caused has been heard; a reader hears each object
        that takes the focus once."""
        start = len(heard)
        program.stdin.write(b"key " + sequence.encode() + b"\n")
        program.stdin.flush()
        mark(program, window)
        taken = focus_events(start)
        check(all(a != b for a, b in zip(taken, taken[1:])), "%s was heard as %r" % (sequence, taken))

    def key_until(sequence, reached):
        """Types `sequence` until the focus event of an element whose name `reached` accepts is heard;
        returns that name."""
        for _ in range(MOST_STOPS):
            start = len(heard)
            key(sequence)
            names = [name for name in focus_events(start) if reached(name)]
            if names:
                return names[-1]
        raise Failure("%s never reached the stop; the last focus events: %r" % (sequence, focus_events()[-40:]))

    def key_to(sequence, name):
        return key_until(sequence, lambda heard_name: heard_name == name)

    def one_focused(what, expected):
        focused = focused_objects(window)
        check(focused == [expected], "focused after %s: %r, not only %r" % (what, focused, expected))

    mark(program, window)
    # ---- The sidebar, then Down to the Keypad page, Settings, and Up to the Keypad page again: a switch
    # tells what shows and hides, and few other state changes (the pages' hidden widgets keep theirs).
    key_to("Tab", "Tavelo")
    for sequence, page in (("Down", "Keypad"), ("Down", "Settings"), ("Up", "Keypad")):
        start = len(heard)
        key(sequence)
        check(page in focus_events(start), "%s in the sidebar was heard as %r" % (sequence, focus_events(start)))
        counts = {}
        for kind, _, _ in heard[start:]:
            if kind.startswith("object:state-changed:"):
                state = kind.split(":")[2]
                counts[state] = counts.get(state, 0) + 1
        others = sum(count for state, count in counts.items() if state != "showing")
        print("state changes of the switch to %s: %r" % (page, counts))
        check(others <= MOST_SWITCH_CHANGES,
              "the switch to %s told %d state changes beside showing ones: %r" % (page, others, counts))

    # ---- Tab into the canvas and onto its controls, each heard by its Layers name as it takes the focus.
    key("Escape")
    key_to("Tab", "Keypad canvas")
    start = len(heard)
    key("Tab")
    key("Tab")
    tabbed = focus_events(start)
    check(len(tabbed) == 2 and tabbed[0] != tabbed[1] and set(tabbed) <= BUILT_IN_NAMES,
          "Tab on the canvas was heard as %r" % tabbed)
    check(told("object:state-changed:selected", tabbed[1])[-1:] == [1], "%s was not heard selected" % tabbed[1])
    one_focused("Tab onto %s" % tabbed[1], tabbed[1])

    # ---- A shape drawn by keys, then deleted and brought back, heard focused and selected each time.
    for sequences, what in ((("R", "Return"), "drawn"), (("Delete", "Ctrl+Z"), "restored")):
        start = len(heard)
        for sequence in sequences:
            key(sequence)
        check("Rectangle" in focus_events(start),
              "the %s shape was not heard taking the focus: %r" % (what, focus_events(start)))
        selected = [detail for kind, name, detail in heard[start:]
                    if kind.startswith("object:state-changed:selected") and name == "Rectangle"]
        check(selected[-1:] == [1], "the %s shape was heard selected as %r" % (what, selected))
        one_focused("the shape was %s" % what, "Rectangle")

    # ---- The arrows on the Output segmented control: another segment each, the shape where it was.
    canvas = find(window, "Keypad canvas", "canvas", showing=True)
    rectangle = find(canvas, "Rectangle", "push button")

    def place():
        # On the canvas, which a narrow window scrolls with the page.
        shape, area = (node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) for node in (rectangle, canvas))
        return shape.x - area.x, shape.y - area.y

    if key_until("Tab", lambda name: name.endswith(" Output inspector section")).startswith("Expand "):
        key("Space")
    key_to("Tab", "Output")
    one_focused("Tab onto the Output segmented control", "Output")
    segments = children(focused_node(window))

    def segment():
        return [node.name for node in segments if node.getState().contains(pyatspi.STATE_CHECKED)]

    # Both arrows, each from a segment it can leave: Right from the last one would have nowhere to go.
    names = [node.name for node in segments]
    arrows = ("Left", "Right") if segment() == names[-1:] else ("Right", "Left")
    for arrow in arrows:
        before, placed = segment(), place()
        start = len(heard)
        key(arrow)
        after = segment()
        check(len(before) == 1 and len(after) == 1 and after != before,
              "%s on the Output segmented control went from %r to %r" % (arrow, before, after))
        check(told("object:state-changed:checked", after[0])[-1:] == [1],
              "the %r segment was not heard checked" % after)
        check(not focus_events(start), "%s on Output moved the focus to %r" % (arrow, focus_events(start)))
        check(place() == placed,
              "%s on the segmented control moved the shape from %r to %r" % (arrow, placed, place()))
        one_focused("%s on the segmented control" % arrow, "Output")

    # ---- Undo and redo from an inspector header: the focus stays on it, the one focused object.
    header = key_to("Shift+Tab", "Collapse Output inspector section")
    for sequence, segments_now in (("Ctrl+Z", before), ("Ctrl+Shift+Z", after)):
        start = len(heard)
        key(sequence)
        check(segment() == segments_now, "%s left the Output segment at %r" % (sequence, segment()))
        check(not focus_events(start), "%s on %r moved the focus to %r" % (sequence, header, focus_events(start)))
        one_focused("%s on %r" % (sequence, header), header)

    # ---- The Sends picker: its menu opens on the slot it sends; the picker takes the focus back with the
    # slot chosen by keys, already told, and the Label field's description follows.
    if key_until("Tab", lambda name: name.endswith(" Element inspector section")).startswith("Expand "):
        key("Space")
    key_to("Tab", "Sends")
    one_focused("Tab onto the Sends picker", "Sends")
    sends = focused_node(window)
    label = wait_for("the Label field", lambda: find(sends.parent.parent, "Label", "text", showing=True))
    slot, label_before = sends.description, label.description
    start = len(heard)
    key("Space")
    items = [name for name in focus_events(start) if name]
    check(items[:1] == [slot], "the Sends menu opened on %r, not on %r" % (items, slot))
    key("Down")
    chosen = focus_events(start)[-1]
    check(chosen != slot, "Down in the Sends menu stayed on %r" % chosen)
    start = len(heard)
    key("Return")
    back = [i for i in heard_after(start, "object:state-changed:focused", "Sends") if heard[i][2] == 1]
    described = heard_after(start, "object:property-change:accessible-description", "Sends")
    check(back and described and described[0] < back[0],
          "Sends took the focus back before its new value was told: %r" % heard[start:])
    check(sends.description == chosen, "Sends reads %r after %r was chosen" % (sends.description, chosen))
    check(heard_after(start, "object:property-change:accessible-description", "Label"),
          "the Label field's new description was not told")
    check(label.description != label_before, "the Label field still describes the old slot: %r" % label.description)
    print("Sends: %r -> %r; the Label field: %r -> %r" % (slot, chosen, label_before, label.description))

    # ---- Escape in the inspector lets go of the selection and hands the focus to the canvas beside it.
    header = key_to("Shift+Tab", "Collapse Element inspector section")
    start = len(heard)
    key("Escape")
    check(told("object:state-changed:selected", "Rectangle")[-1:] == [0], "Escape kept the shape selected")
    check(focus_events(start) == ["Keypad canvas"],
          "Escape on %r took the focus to %r" % (header, focus_events(start)))
    one_focused("Escape on %r" % header, "Keypad canvas")

    # ---- Space on a Layers row selects its control and keeps the focus on the row.
    row = key_to("Tab", "Select Action 4")
    start = len(heard)
    key("Space")
    check([detail for kind, name, detail in heard[start:]
           if kind.startswith("object:state-changed:selected") and name == "Action 4"][-1:] == [1],
          "Action 4 was not heard selected from its Layers row")
    check(not focus_events(start), "Space on %r moved the focus to %r" % (row, focus_events(start)))
    one_focused("Space on %r" % row, row)

    # ---- Delete on the Layers row of the drawn shape, selected with Space (the built-in controls stay): the
    # row goes, the focus to the row now in its place, the last one.
    row = key_to("Tab", "Select Rectangle")
    key("Space")
    layers = focused_node(window).parent.parent
    rows = [node.name for _, node in walk_showing(layers)
            if node.getRoleName() == "push button" and node.name.startswith("Select ")]
    place = rows.index(row)
    start = len(heard)
    key("Delete")
    rows.remove(row)
    neighbour = rows[min(place, len(rows) - 1)]
    check(focus_events(start) == [neighbour], "Delete on %r took the focus to %r, not to %r"
          % (row, focus_events(start), neighbour))
    one_focused("Delete on %r" % row, neighbour)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: walk_keypad_by_keys.py WINDOW_PROGRAM")
        sys.exit(2)
    sys.exit(run_window(walk_by_keys, ["keyboard"]))
