#!/usr/bin/env python3
"""Fails when the folders under the given trees include each other in a cycle.

A folder depends on another when one of its files includes a file of the
other. twdecode's steps and the decoding topics are meant to form layers, a
folder using only those below it; a cycle means two folders can no longer be
understood, tested or moved apart, and it is named here with one include of
each step so that it is plain where to cut.

    check_folder_cycles.py ROOT TREE... [--include-root DIR]...

Includes are looked for beside the including file, then in ROOT and in each
include root (relative to ROOT), as the compiler does with the project's
include directories. Includes of files outside ROOT are ignored.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')


def resolve(root, including, target, include_roots):
    for base in [os.path.dirname(including), ''] + include_roots:
        candidate = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def folder_edges(root, trees, include_roots):
    """{folder: {folder it includes: 'file -> included file'}}"""
    edges = {}
    for tree in trees:
        for directory, _, files in os.walk(os.path.join(root, tree)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(directory, name), root)
                with open(os.path.join(root, path), encoding='utf-8') as source:
                    for line in source:
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        included = resolve(root, path, match.group(1), include_roots)
                        if included is None:
                            continue
                        a, b = os.path.dirname(path), os.path.dirname(included)
                        if a != b:
                            edges.setdefault(a, {}).setdefault(b, f'{path} -> {included}')
    return edges


def strongly_connected(edges):
    """Tarjan's components of more than one folder."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for other in sorted(edges.get(node, {})):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    nodes = set(edges) | {b for targets in edges.values() for b in targets}
    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('root')
    parser.add_argument('trees', nargs='+')
    parser.add_argument('--include-root', action='append', default=[])
    args = parser.parse_args()
    edges = folder_edges(args.root, args.trees, args.include_root)
    cycles = strongly_connected(edges)
    for component in cycles:
        print('cycle between folders: ' + ', '.join(component))
        members = set(component)
        for a in component:
            for b, example in sorted(edges.get(a, {}).items()):
                if b in members:
                    print(f'  {a} -> {b}  ({example})')
    if cycles:
        return 1
    folders = len(set(edges) | {b for t in edges.values() for b in t})
    print(f'no include cycle between the {folders} folders of ' + ', '.join(args.trees))
    return 0


if __name__ == '__main__':
    sys.exit(main())
