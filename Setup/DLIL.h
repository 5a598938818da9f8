// An intrusive doubly linked list. Elements derive from DLIL_Node<themselves>; the list owns its
// elements and destroys them through their virtual destructors.
#pragma once

struct DLIL_Node_Base {
  DLIL_Node_Base* next = nullptr;
  DLIL_Node_Base* previous = nullptr;

  bool Linked() const { return next != nullptr; }
};

template <class T>
struct DLIL_Node : DLIL_Node_Base {};

template <class T>
class DLIL_List {
 public:
  DLIL_List() = default;
  DLIL_List(const DLIL_List&) = delete;
  DLIL_List& operator=(const DLIL_List&) = delete;
  ~DLIL_List() { Destroy_All(); }

  bool Empty() const { return first == &sentinel; }
  T* First() const { return Empty() ? nullptr : Element(first); }
  T* Last() const { return Empty() ? nullptr : Element(last); }
  // The element after `element`, or null at the end.
  T* Next(const T* element) const {
    DLIL_Node_Base* node = Node(element)->next;
    return node == &sentinel ? nullptr : Element(node);
  }

  void Append(T* element) {
    DLIL_Node_Base* node = Node(element);
    node->next = &sentinel;
    node->previous = Empty() ? nullptr : last;
    if (Empty())
      first = node;
    else
      last->next = node;
    last = node;
    sentinel.previous = last;
  }

  void Insert_Front(T* element) {
    if (Empty()) return Append(element);
    DLIL_Node_Base* node = Node(element);
    node->next = first;
    node->previous = nullptr;
    first->previous = node;
    first = node;
  }

  // Takes `element` out of this list; an element that is not linked is left alone.
  void Unlink(T* element) {
    DLIL_Node_Base* node = Node(element);
    if (!node->Linked()) return;
    if (node->previous)
      node->previous->next = node->next;
    else
      first = node->next;
    if (node->next == &sentinel)
      last = node->previous;
    else
      node->next->previous = node->previous;
    sentinel.previous = Empty() ? nullptr : last;
    node->next = node->previous = nullptr;
  }

  // Takes the first element off the list and hands it to the caller; null when empty.
  T* Take_First() {
    T* element = First();
    if (element) Unlink(element);
    return element;
  }

  void Destroy_All() {
    while (T* element = Take_First()) delete element;
  }

  class Iterator {
   public:
    Iterator(const DLIL_List* list, T* element) : list(list), element(element) {}
    T& operator*() const { return *element; }
    T* operator->() const { return element; }
    Iterator& operator++() {
      element = list->Next(element);
      return *this;
    }
    bool operator==(const Iterator& other) const { return element == other.element; }

   private:
    const DLIL_List* list;
    T* element;
  };
  Iterator begin() const { return Iterator(this, First()); }
  Iterator end() const { return Iterator(this, nullptr); }

 private:
  static DLIL_Node_Base* Node(const T* element) {
    return const_cast<DLIL_Node_Base*>(static_cast<const DLIL_Node_Base*>(element));
  }
  static T* Element(DLIL_Node_Base* node) { return static_cast<T*>(static_cast<DLIL_Node<T>*>(node)); }

  DLIL_Node_Base sentinel;
  DLIL_Node_Base* first = &sentinel;
  DLIL_Node_Base* last = nullptr;
};
